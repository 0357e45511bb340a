// Shakes an object's position, rotation or scale, once or over and over with a pause between:
// the price of an ornament that the player cannot pay jolts, the coin counter can jolt. A shake
// fades out and hands the object back where it found it. Starting a shake while one runs ends
// the first at its end and starts afresh, so two starts in a row show one shake.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/presentation/ShakeType.h"

namespace engine {
class Transform;
}

class Shake : public engine::Component {
 public:
  // Shake while enabled, stop when disabled.
  bool startOnEnable = false;
  ShakeType shakeType = ShakeType::SCALE;
  // Default leaves the tweening's usual easing.
  engine::Ease easeType = engine::Ease::Default;
  float delayAtStart = 0;
  // Seconds of one shake.
  float duration = 1;
  engine::Vector3 strength{1, 1, 0};
  int vibrato = 10;
  // Degrees of randomness of the shake's direction.
  float randomness = 90;
  bool loop = false;
  // The pause between looped shakes is drawn from this range, in seconds.
  float loopDelayFrom = 0;
  float loopDelayTo = 0;

  bool isAnim() const { return isAnim_; }

  void StartShake();
  void StopShake();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartShaking(float delay);
  void OnShakeDone();

  bool isAnim_ = false;
  engine::Transform* trans_ = nullptr;
  engine::Tween tween_;
};
