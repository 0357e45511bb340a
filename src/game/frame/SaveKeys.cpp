// World scoping of saved keys.
#include "game/frame/SaveKeys.h"

#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"

namespace SaveKeys {

std::string CurrentWorld() {
  return engine::Services::Save().GetString(SecenesTypeKey, DefaultWorld);
}

std::string World(std::string_view prefix) {
  std::string key(prefix);
  key += CurrentWorld();
  return key;
}

std::string OfWorld(std::string_view name, SecenesType world) {
  std::string key(name);
  key += "_";
  key += SecenesTypeName(world);
  return key;
}

}  // namespace SaveKeys
