// Shows the city of the current world and hides the others: every world has its own street
// (its block set, its ornaments and venue stand, its levels), and the saved current world
// decides which one is on screen. A world's city is made from its template the first time the
// world is shown, as a scene root of its own (its blocks hang right under it), and kept from
// then on. It follows a world switch on the next frame.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/frame/SecenesType.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

class CityWorlds : public engine::Component {
 public:
  // The city templates of World_1 .. World_4; an empty entry is a world without a city.
  std::array<const engine::Template*, 4> templates{};

  void Awake() override { Refresh(); }
  void Update() override { Refresh(); }

  SecenesType shown() const { return shown_; }
  // The city of `world` if it has been made, else nullptr.
  engine::GameObject* CityOf(SecenesType world) const;

 private:
  void Refresh();

  std::array<engine::Ref<engine::GameObject>, 4> worlds_;
  SecenesType shown_ = SecenesType::None;
};
