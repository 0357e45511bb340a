// Moving the blocks.
#include "game/city/StreetConveyor.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/city/CleanerVehicles.h"

float StreetConveyor::pace() const {
  return vehicles ? metresPerAnimSpeed * vehicles->speed() : 0;
}

void StreetConveyor::Update() {
  const float step = pace() * engine::Time::deltaTime();
  if (step <= 0) return;
  for (engine::Transform* block : transform().children()) {
    engine::Vector3 p = block->localPosition();
    p.x -= step;
    block->SetLocalPosition(p);
  }
}
