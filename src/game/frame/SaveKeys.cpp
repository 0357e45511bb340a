// World scoping of saved keys.
#include "game/frame/SaveKeys.h"

#include <deque>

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
  const std::string world = CurrentWorld();
  for (const Entry& e : keys) {
    if (e.prefix == prefix && e.world == world) return e.key;
  }
  std::string key(prefix);
  key += world;
  return keys.emplace_back(Entry{world, std::string(prefix), std::move(key)}).key;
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
