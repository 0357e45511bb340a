// Spins an object about one of its own axes, a fixed number of degrees every physics step: the
// park's ride frames, fans and wheels. The park's boosts change `speed` on the ride frames of
// stages 1 and 6. The axis is fixed when the component is first active.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/presentation/RotationType.h"

class Rotation : public engine::Component {
 public:
  RotationType AType = RotationType::None;
  // Clockwise false turns in the negative sense about the axis.
  bool Clockwise = false;
  // Degrees per physics step (0.02 s).
  float speed = 5;

  void Start() override;
  void FixedUpdate() override;

  const engine::Vector3& axis() const { return axis_; }

 private:
  engine::Vector3 axis_{0, 0, 0};
};
