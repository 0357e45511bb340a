// A designer's check of the floating-number service: tapping the object (its collider, through
// the main camera) puts up a random "+n" in red or "-n" in green over it, when `player` is set.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class HudText;
}

class HUDTest : public engine::Component {
 public:
  // The floating-number service.
  engine::HudText* HUDRoot = nullptr;
  bool player = false;
  // Not used.
  bool Enemy = false;

  void Update() override;
  // What a tap on the object does.
  void OnTap();
};
