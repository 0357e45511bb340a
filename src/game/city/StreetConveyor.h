// Carries the city blocks past the cleaning vehicle: every live block of the tool object moves
// along -x each frame, at a pace tied to the animation speed of the vehicle on show, so a boost
// visibly speeds the whole street up. The blocks meet the spawn and removal zones on the way.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CitysObjTools;
class CleanerVehicles;

class StreetConveyor : public engine::Component {
 public:
  // Metres per second for each unit of the vehicle's animation speed.
  float metresPerAnimSpeed = 1.2f;
  engine::Ref<CitysObjTools> tools;
  engine::Ref<CleanerVehicles> vehicles;

  void Update() override;

  // The street's pace now, in metres per second.
  float pace() const;
};
