// The spinning scene objects.
#include "game/presentation/Rotation.h"

#include "engine/core/Transform.h"

// Start fixes a signed unit axis, and FixedUpdate scales it by the current speed, so speed may
// change while running.
void Rotation::Start() {
  switch (AType) {
    case RotationType::x:
      axis_ = {1, 0, 0};
      break;
    case RotationType::y:
      axis_ = {0, 1, 0};
      break;
    case RotationType::z:
      axis_ = {0, 0, 1};
      break;
    case RotationType::None:
      axis_ = {0, 0, 0};
      break;
  }
  // Type y becomes {0, -1, 0}: at speed 5, minus 5 degrees a step.
  if (!Clockwise) axis_ = -axis_;
}

void Rotation::FixedUpdate() {
  transform().Rotate(axis_ * speed, engine::Space::Self);
}
