// The steady mover.
#include "game/presentation/Position.h"

#include "engine/core/Transform.h"

// Start turns Type into a step vector once, and Update applies it in the object's own space while
// switchTag is set; later changes to Type have no effect.
void Position::Start() {
  switch (Type) {
    case PositionType::x:
      step_ = {-1, 0, 0};
      break;
    case PositionType::y:
      step_ = {0, 1, 0};
      break;
    case PositionType::z:
      step_ = {0, 0, -1};
      break;
    case PositionType::None:
      step_ = {0, 0, 0};
      break;
  }
}

void Position::Update() {
  if (switchTag) transform().Translate(step_, engine::Space::Self);
}
