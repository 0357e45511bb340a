// A city payout label ("+0.04K" over the cleaning vehicle): it drifts up while its animation
// plays. The animation's end event ("DestroyEvents", heard by the label's AnimationEventsUtils)
// removes it, and the city's tools take it off their list of live labels.
//
// Pieces often pay in the same moment, and labels that rise from one spot pile into a blob.
// So a new label takes the first of a few lanes side by side (straight over the vehicle, then
// left and right of it, then further out) where no label still near the start would cover it;
// when every lane is taken, the one whose last label has gone furthest.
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
  // The lanes' spacing side by side, and how far a label must have gone from its start before
  // the next one may start there in the same lane. 0 for either keeps every label at its own start.
  float laneStep = 0;
  float gap = 0;
  static constexpr int kLanes = 5;

  void Start() override;

 private:
  // Moves the label into the first free lane beside its siblings.
  void TakeLane();
};
