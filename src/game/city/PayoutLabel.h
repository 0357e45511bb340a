// A city payout label ("+0.04K" over the cleaning vehicle): it drifts up while its animation
// plays. The animation's end event ("DestroyEvents", heard by the label's AnimationEventsUtils)
// removes it, and the city's tools take it off their list of live labels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class TextMesh;
}

class PayoutLabel : public engine::Component {
 public:
  // How far the label drifts, over how long (the animation's length).
  engine::Vector3 rise{0, 1.5f, 0};
  float riseTime = 1;
  // A second text over the first child's, which takes the amount (its shadow, say); it copies
  // the amount when the label starts. May be empty.
  engine::Ref<engine::TextMesh> face;

  void Start() override;
};
