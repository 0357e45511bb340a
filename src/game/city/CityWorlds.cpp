// Following the current world.
#include "game/city/CityWorlds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/frame/SaveKeys.h"

// Keeps one city per world, stored at the world's number minus one, so world 1 sits in slot 0;
// Refresh fills a slot on first showing and afterwards only switches the cities on and off.
engine::GameObject* CityWorlds::CityOf(SecenesType world) const {
  const int i = static_cast<int>(world) - 1;
  if (i < 0 || i >= static_cast<int>(worlds_.size())) return nullptr;
  return worlds_[static_cast<std::size_t>(i)].get();
}

void CityWorlds::Refresh() {
  const auto world = ParseSecenesType(SaveKeys::CurrentWorld());
  // An unreadable or None world leaves the present city up, and an unchanged one ends the
  // per-frame call here.
  if (!world || *world == SecenesType::None || *world == shown_) return;
  shown_ = *world;
  // Hide first, then show: the city shown last publishes its tool object and managers.
  const auto current = static_cast<std::size_t>(*world) - 1;
  for (std::size_t i = 0; i < worlds_.size(); ++i) {
    if (i != current && worlds_[i]) worlds_[i]->SetActive(false);
  }
  if (worlds_[current]) {
    worlds_[current]->SetActive(true);
  } else if (const engine::Template* tmpl = templates[current]) {
    engine::GameObject& city = scene().Instantiate(*tmpl);
    city.name = tmpl->name();
    worlds_[current] = &city;
  }
}
