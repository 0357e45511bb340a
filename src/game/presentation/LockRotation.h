// Keeps an object from rolling: every frame its local rotation loses its turn about z and keeps
// its turns about x and y, so a label or a figure on something that tips or spins stays upright
// in its own plane while it may still face where it faces.
#pragma once

#include "engine/core/Component.h"

class LockRotation : public engine::Component {
 public:
  void Update() override;
};
