// Moving the blocks.
#include "game/city/StreetConveyor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/city/CitysObjTools.h"
#include "game/city/CleanerVehicles.h"

float StreetConveyor::pace() const {
  return vehicles ? metresPerAnimSpeed * vehicles->speed() : 0;
}

void StreetConveyor::Update() {
  const float step = pace() * engine::Time::deltaTime();
  if (step <= 0 || !tools) return;
  for (const auto& block : tools->CitysListPool) {
    if (!block) continue;
    engine::Transform& t = block->transform();
    engine::Vector3 p = t.localPosition();
    p.x -= step;
    t.SetLocalPosition(p);
  }
}
