// The counting coin counter.
#include "game/panel/CoinsText.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsController.h"

namespace {
// How close to its resting size a finished swell must be to count as back.
constexpr float kRestTolerance = 0.025f;
constexpr float kReturnSeconds = 0.25f;
}  // namespace

void CoinsText::Awake() {
  text_ = GetComponent<engine::Text>();
  if (!text_) {
    engine::Debug::LogError("Object " + gameObject().name + " has no Text component!");
    scene().Destroy(this);
    return;
  }
  defaultScale_ = transform().localScale();
  SetText(CoinsController::Instance().Coins());
}

void CoinsText::OnEnable() {
  // Once, for good: a hidden counter keeps hearing the balance, so it is right when it shows.
  if (listener_ || !text_) return;
  listener_ = CoinsController::Instance().CoinsCounterChangeEvent.Add(
      [this](float count) { Refresh(count); });
}

void CoinsText::OnDestroy() {
  if (listener_) CoinsController::Instance().CoinsCounterChangeEvent.Remove(listener_);
  listener_ = 0;
}

void CoinsText::SetText(float count) {
  currentValue_ = count;
  text_->text = CoinsController::GetCoinUnitNumber(count);
}

void CoinsText::Refresh(float count) {
  if (!isActiveAndEnabled()) {
    SetText(count);
    return;
  }
  // A report is "the balance is now", and the game reports the same balance many times a frame
  // (every read of it reports). Only a new balance starts a count and a swell; restarting on
  // each repeat would keep the count crawling and snap the swell back every frame.
  if (countTween_.IsActive() ? count == targetValue_ : count == currentValue_) return;
  targetValue_ = count;
  countTween_.Kill();
  countTween_ = scene()
                    .System<engine::TweenSystem>()
                    .Value(currentValue_, count, valueAnimDuration, [this](float v) { SetText(v); })
                    .SetLink(gameObject())
                    .OnComplete([this] { countTween_ = {}; });
  ScaleAnim(defaultScale_ * scaleFactor, 0, valueAnimDuration);
}

void CoinsText::ScaleAnim(const engine::Vector3& toScale, float animDeley, float duration) {
  if (!scaleAnim) return;
  if (scaleTween_.IsActive() && scaleTween_.IsPlaying()) transform().SetLocalScale(defaultScale_);
  scaleTween_.Kill();
  scaleTween_ = scene()
                    .System<engine::TweenSystem>()
                    .Scale(transform(), toScale, duration)
                    .SetDelay(animDeley)
                    .OnComplete([this] { OnScaleDone(); });
}

void CoinsText::OnScaleDone() {
  if (glm::length(transform().localScale() - defaultScale_) > kRestTolerance) {
    ScaleAnim(defaultScale_, 0, kReturnSeconds);
    return;
  }
  scaleTween_.Kill();
  scaleTween_ = {};
  transform().SetLocalScale(defaultScale_);
}
