// A city payout label ("+0.04K" over the cleaning vehicle): it drifts up while its animation
// plays, and the animation's end event ("DestroyEvents") removes it and takes it off the city's
// list of live labels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PayoutLabel : public engine::Component {
 public:
  // How far the label drifts, over how long (the animation's length).
  engine::Vector3 rise{0, 1.5f, 0};
  float riseTime = 1;

  PayoutLabel();
  void Start() override;
  void DestroyEvents();
};
