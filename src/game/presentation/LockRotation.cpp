// The roll taken out of a local rotation.
#include "game/presentation/LockRotation.h"

#include "engine/core/Transform.h"

void LockRotation::Update() {
  engine::Transform& t = transform();
  const engine::Vector3 e = t.localEulerAngles();
  t.SetLocalEulerAngles({e.x, e.y, 0});
}
