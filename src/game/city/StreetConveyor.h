// Carries the city blocks past the cleaning vehicle: every live block of the tool object moves
// along -x each frame, at a pace tied to the animation speed of the vehicle on show, so a boost
// visibly speeds the whole street up. The blocks meet the spawn and removal zones on the way.
//
// The street waits for the contacts: it moves only once a fixed step has seen its blocks where
// they are. A block made when none is alive sits only a sliver inside the spawn zone, and the
// contacts first look at a new block on the fixed step after it is made; moved before that (a
// frame without a fixed step, or a fast street) it would be past the sliver unseen, never leave
// the zone, and no block would ever follow it. The same holds when the city is shown again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class CitysObjTools;
class CleanerVehicles;

class StreetConveyor : public engine::Component {
 public:
  // Metres per second for each unit of the vehicle's animation speed.
  float metresPerAnimSpeed = 1.2f;
  engine::Ref<CitysObjTools> tools;
  engine::Ref<CleanerVehicles> vehicles;

  void OnEnable() override { seen_ = nullptr; }
  void FixedUpdate() override;
  void Update() override;

  // The street's pace now, in metres per second.
  float pace() const;

 private:
  // The newest block when the last fixed step looked; none since the street was (re)enabled.
  engine::Ref<engine::GameObject> seen_;
};
