// Shows the city of the current world and hides the others: every world has its own street
// (its block set, its ornaments and venue stands, its levels), and the saved current world
// decides which one is on screen. It follows a world switch on the next frame.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/frame/SecenesType.h"

namespace engine {
class GameObject;
}

class CityWorlds : public engine::Component {
 public:
  // The city of World_1 .. World_4; an empty entry is a world without a city.
  std::array<engine::Ref<engine::GameObject>, 4> worlds;

  void Awake() override { Refresh(); }
  void Update() override { Refresh(); }

  SecenesType shown() const { return shown_; }

 private:
  void Refresh();

  SecenesType shown_ = SecenesType::None;
};
