// World scoping of saved keys.
#include "game/frame/SaveKeys.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"

namespace SaveKeys {

std::string CurrentWorld() {
  return engine::Services::Save().GetString(SecenesTypeKey, DefaultWorld);
}

namespace {

// Every key text handed out, `name` + `separator` + `world`, kept for the life of the program:
// a handful per world. A deque keeps the texts in place as it grows, so a key handed out stays
// valid, and finding one again builds no string.
const std::string& Kept(std::string_view name, std::string_view separator, std::string_view world) {
  struct Entry {
    std::string name, separator, world, key;
  };
  static std::deque<Entry> keys;
  for (const Entry& e : keys) {
    if (e.name == name && e.separator == separator && e.world == world) return e.key;
  }
  std::string key(name);
  key += separator;
  key += world;
  return keys
      .emplace_back(
          Entry{std::string(name), std::string(separator), std::string(world), std::move(key)})
      .key;
}

}  // namespace

const std::string& World(std::string_view prefix) {
  // The current world's name as last read, and the keys handed out for it. The name is read
  // again only when the store is another one or some saved text may have changed (a world
  // switch writes one), so the reads every frame make neither look the world up nor compare
  // world names.
  struct Current {
    const engine::SaveStore* store = nullptr;
    std::uint64_t stamp = 0;
    std::string world;
    std::vector<std::pair<std::string, const std::string*>> keys;  // prefix, key
  };
  static Current current;
  engine::SaveStore& store = engine::Services::Save();
  const std::uint64_t stamp = engine::SaveStore::TextStamp();
  if (current.store != &store || current.stamp != stamp) {
    std::string world = store.GetString(SecenesTypeKey, DefaultWorld);
    if (current.store == nullptr || world != current.world) {
      current.world = std::move(world);
      current.keys.clear();
    }
    current.store = &store;
    current.stamp = stamp;
  }
  for (const auto& [known, key] : current.keys) {
    if (known == prefix) return *key;
  }
  const std::string& key = Kept(prefix, "", current.world);
  current.keys.emplace_back(std::string(prefix), &key);
  return key;
}

const std::string& OfWorld(std::string_view name, SecenesType world) {
  return Kept(name, "_", SecenesTypeName(world));
}

}  // namespace SaveKeys
