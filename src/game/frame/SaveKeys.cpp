// World scoping of saved keys.
#include "game/frame/SaveKeys.h"

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"

namespace SaveKeys {

std::string CurrentWorld() {
  return engine::Services::Save().GetString(SecenesTypeKey, DefaultWorld);
}

const std::string& World(std::string_view prefix) {
  // One entry per world and prefix met so far: a handful of each. A deque keeps the texts in
  // place as it grows, so a key handed out stays valid.
  struct Entry {
    std::string world, prefix, key;
  };
  static std::deque<Entry> keys;
  // The current world's name as last read, and its entries. The name is read again only when
  // the store is another one or some saved text may have changed (a world switch writes one),
  // so the reads every frame makes neither look the world up nor compare world names.
  struct Current {
    const engine::SaveStore* store = nullptr;
    std::uint64_t stamp = 0;
    std::string world;
    std::vector<const Entry*> entries;
  };
  static Current current;
  engine::SaveStore& store = engine::Services::Save();
  const std::uint64_t stamp = engine::SaveStore::TextStamp();
  if (current.store != &store || current.stamp != stamp) {
    std::string world = store.GetString(SecenesTypeKey, DefaultWorld);
    if (current.store == nullptr || world != current.world) {
      current.world = std::move(world);
      current.entries.clear();
    }
    current.store = &store;
    current.stamp = stamp;
  }
  for (const Entry* e : current.entries) {
    if (e->prefix == prefix) return e->key;
  }
  const Entry* found = nullptr;
  for (const Entry& e : keys) {
    if (e.prefix == prefix && e.world == current.world) found = &e;
  }
  if (!found) {
    std::string key(prefix);
    key += current.world;
    found = &keys.emplace_back(Entry{current.world, std::string(prefix), std::move(key)});
  }
  current.entries.push_back(found);
  return found->key;
}

const std::string& OfWorld(std::string_view name, SecenesType world) {
  // Read every frame by the city's managers: kept like the current world's keys above.
  struct Entry {
    SecenesType world;
    std::string name, key;
  };
  static std::deque<Entry> keys;
  for (const Entry& e : keys) {
    if (e.world == world && e.name == name) return e.key;
  }
  std::string key(name);
  key += "_";
  key += SecenesTypeName(world);
  return keys.emplace_back(Entry{world, std::string(name), std::move(key)}).key;
}

}  // namespace SaveKeys
