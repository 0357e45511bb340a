// The look of an animator's "In" and "Out" states on a piece of the rewards' UI (an offer, the
// countdown label): the element grows to its full size over "In" and shrinks to nothing over
// "Out", and a Button on it takes taps only while it is in. The element itself stays switched
// on, so its components keep running (an offer keeps listening for its video's grant).
//
// The state the element is in at its first frame is shown as it ends (an offer hidden at start
// does not shrink away before the player's eyes); every later change plays.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

class InOutPose : public engine::Component {
 public:
  engine::Animator* animator = nullptr;

  void Awake() override;
  void LateUpdate() override;

  // Whether the element is in (or coming in).
  bool shown() const { return shown_; }

 private:
  void Apply();

  engine::Button* button_ = nullptr;
  bool seen_ = false;
  bool shown_ = true;
};
