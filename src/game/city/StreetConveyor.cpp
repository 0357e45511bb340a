// Moving the blocks.
#include "game/city/StreetConveyor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/city/CitysObjTools.h"
#include "game/city/CleanerVehicles.h"

float StreetConveyor::pace() const {
  return vehicles ? metresPerAnimSpeed * vehicles->speed() : 0;
}

void StreetConveyor::FixedUpdate() {
  // Runs ahead of the step's contact search, so every block listed now is seen by it.
  seen_ = tools && !tools->CitysListPool.empty() ? tools->CitysListPool.back() : nullptr;
}

void StreetConveyor::Update() {
  const float step = pace() * engine::Time::deltaTime();
  if (step <= 0 || !tools) return;
  // Blocks made after the last look may go on with the others (a block made behind another
  // stays in the zone for a whole block length), but a street of unseen blocks waits.
  const auto& blocks = tools->CitysListPool;
  if (!seen_ || std::find(blocks.begin(), blocks.end(), seen_) == blocks.end()) return;
  for (const auto& block : tools->CitysListPool) {
    if (!block) continue;
    engine::Transform& t = block->transform();
    engine::Vector3 p = t.localPosition();
    p.x -= step;
    t.SetLocalPosition(p);
  }
}
