// Offers and the countdown label in and out.
#include "game/rewards/InOutPose.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/present/Animator.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"

// Each late frame turns the animator's state and progress into a scale and switches the Button to
// match.
void InOutPose::Awake() {
  button_ = GetComponent<engine::Button>();
}

void InOutPose::LateUpdate() {
  Apply();
}

void InOutPose::Apply() {
  if (!animator) return;
  const std::string& state = animator->currentState();
  const bool in = state == "In";
  // Any other state leaves the scale and button alone and does not use up the first-frame rule.
  if (!in && state != "Out") return;
  float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
  if (!seen_) {
    seen_ = true;
    t = 1;
  }
  // OutBack passes 1 before settling, so the element briefly overshoots its full size.
  const float s = in ? engine::EaseValue(engine::Ease::OutBack, t)
                     : 1 - engine::EaseValue(engine::Ease::InQuad, t);
  transform().SetLocalScale({s, s, 1});
  shown_ = in;
  if (button_ && button_->enabled() != in) button_->SetEnabled(in);
}
