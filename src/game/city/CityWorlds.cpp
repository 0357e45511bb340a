// Following the current world.
#include "game/city/CityWorlds.h"

#include "engine/core/GameObject.h"
#include "game/frame/SaveKeys.h"

void CityWorlds::Refresh() {
  const auto world = ParseSecenesType(SaveKeys::CurrentWorld());
  if (!world || *world == SecenesType::None || *world == shown_) return;
  shown_ = *world;
  // Hide first, then show: the city shown last publishes its tool object and managers.
  const auto current = static_cast<std::size_t>(*world) - 1;
  for (std::size_t i = 0; i < worlds.size(); ++i) {
    if (i != current && worlds[i]) worlds[i]->SetActive(false);
  }
  if (worlds[current]) worlds[current]->SetActive(true);
}
