// Moves an object steadily along one of its own axes while switched on by switchTag: towards
// negative x, positive y or negative z, one unit every frame (a fixed step per frame, not per
// second). The axis is fixed when the component is first active.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/presentation/PositionType.h"

class Position : public engine::Component {
 public:
  PositionType Type = PositionType::None;
  bool switchTag = false;

  void Start() override;
  void Update() override;

  const engine::Vector3& step() const { return step_; }

 private:
  engine::Vector3 step_{0, 0, 0};
};
