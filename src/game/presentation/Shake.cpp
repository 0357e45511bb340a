// One shake tween at a time, looped or not.
#include "game/presentation/Shake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

// Keeps at most one tween, tracked by isAnim_ and tween_. A start first stops a running shake; a
// tween that ends by itself goes through OnShakeDone, which may start the next one after a random
// pause.
void Shake::StartShake() {
  StartShaking(delayAtStart);
}

void Shake::StartShaking(float delay) {
  if (!trans_) trans_ = &transform();
  if (isAnim_) StopShake();
  isAnim_ = true;
  engine::TweenSystem& tweens = scene().System<engine::TweenSystem>();
  switch (shakeType) {
    case ShakeType::POSITION:
      tween_ = tweens.ShakePosition(*trans_, duration, strength, vibrato, randomness, true);
      break;
    case ShakeType::ROTATION:
      tween_ = tweens.ShakeRotation(*trans_, duration, strength, vibrato, randomness, true);
      break;
    case ShakeType::SCALE:
      tween_ = tweens.ShakeScale(*trans_, duration, strength, vibrato, randomness, true);
      break;
  }
  tween_.SetDelay(delay).SetEase(easeType).OnComplete([this] { OnShakeDone(); });
}

void Shake::OnShakeDone() {
  // The tween has ended by itself; it is not running any more.
  isAnim_ = false;
  tween_ = {};
  // isAnim_ is already false here, so StartShaking does not go through StopShake for the ended
  // tween.
  if (loop) StartShaking(engine::Random::Range(loopDelayFrom, loopDelayTo));
}

void Shake::StopShake() {
  if (!isAnim_) return;
  isAnim_ = false;
  // Detached before the kill, so ending the tween here cannot reach OnShakeDone and, with loop
  // set, start another shake.
  tween_.OnComplete(nullptr);
  tween_.Kill(true);
  tween_ = {};
}

void Shake::OnEnable() {
  if (startOnEnable) StartShake();
}

void Shake::OnDisable() {
  if (startOnEnable) StopShake();
}
