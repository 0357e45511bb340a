// The handle's calls: each finds its record (if the tween and its system still live) and does
// nothing when there is none, so game code can keep and poke handles of finished tweens freely.
#include "engine/tween/Tween.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Looks the record up afresh on every call instead of holding a pointer to it. life_ must be
// tested before system_ is used, because system_ is a plain pointer that stays non-null after its
// system is gone.
TweenState* Tween::state() const {
  if (!system_ || life_.expired()) return nullptr;
  return system_->Find(slot_, generation_);
}

bool Tween::IsActive() const {
  // A record can still be found after its tween has ended, so finding one is not enough; Gone()
  // must be asked too.
  const TweenState* s = state();
  return s && !s->Gone();
}

bool Tween::IsPlaying() const {
  const TweenState* s = state();
  return s && !s->Gone() && s->playing && !s->complete;
}

bool Tween::IsComplete() const {
  const TweenState* s = state();
  return s && s->complete;
}

float Tween::Duration() const {
  const TweenState* s = state();
  return s ? s->duration : 0.0f;
}

float Tween::Elapsed() const {
  const TweenState* s = state();
  return s ? static_cast<float>(s->elapsed) : 0.0f;
}

int Tween::CompletedLoops() const {
  const TweenState* s = state();
  return s ? s->completedLoops : 0;
}

float Tween::TimeScale() const {
  // A dead handle reads 0, the same as a frozen tween; IsActive tells the two apart.
  const TweenState* s = state();
  return s ? s->timeScale : 0.0f;
}

Tween& Tween::Play() {
  // A completed tween is left alone: Play resumes a pause but does not replay, which is what
  // Restart is for.
  if (TweenState* s = state(); s && !s->complete) s->playing = true;
  return *this;
}

Tween& Tween::Pause() {
  if (TweenState* s = state()) s->playing = false;
  return *this;
}

Tween& Tween::Restart() {
  // The state() test also guards the use of system_, which is null in an empty handle.
  if (state()) system_->RestartSlot(slot_, generation_);
  return *this;
}

Tween& Tween::Goto(float seconds, bool andPlay) {
  if (state()) system_->GotoSlot(slot_, generation_, seconds, andPlay);
  return *this;
}

Tween& Tween::Complete() {
  if (state()) system_->CompleteSlot(slot_, generation_, false);
  return *this;
}

void Tween::Kill(bool complete) {
  if (state()) system_->KillSlot(slot_, generation_, complete);
}

Tween& Tween::SetDelay(float seconds) {
  // The negated test refuses NaN as well. It comes before the lookup, so a bad value throws even
  // on a dead handle.
  if (!(seconds >= 0)) {
    throw std::invalid_argument("Tween::SetDelay(" + std::to_string(seconds) +
                                "): a delay is 0 or more seconds");
  }
  if (TweenState* s = state()) {
    s->delay = seconds;
    // Before the start, the countdown is replaced in full, whatever part of the old delay had
    // already passed. Afterwards only the stored delay changes.
    if (!s->started) s->delayLeft = seconds;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenState* s = state()) s->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (count < -1) {
    throw std::invalid_argument("Tween::SetLoops(" + std::to_string(count) +
                                "): pass the number of cycles, or -1 to loop forever");
  }
  // Both fields are written each time, so a later SetLoops(3) without a type turns an earlier Yoyo
  // back into Restart.
  if (TweenState* s = state()) {
    s->loops = count == 0 ? 1 : count;
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  if (!(scale >= 0)) {
    throw std::invalid_argument("Tween::SetTimeScale(" + std::to_string(scale) +
                                "): a time scale is 0 (frozen) or more");
  }
  if (TweenState* s = state()) s->timeScale = scale;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenState* s = state()) s->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (TweenState* s = state()) {
    // Once the start value is taken, changing the meaning of the end value is refused; a dead
    // handle never gets this far and stays silent.
    if (s->started) {
      throw std::logic_error(
          "Tween::SetRelative: the tween has already taken its start value; call SetRelative "
          "right after making the tween");
    }
    // The flag lives in two places that are kept equal here, so for a path tween this call
    // overrides the relative setting in its PathOptions.
    s->relative = relative;
    s->pathOptions.relative = relative;
  }
  return *this;
}

Tween& Tween::SetLink(GameObject& obj) {
  if (TweenState* s = state()) {
    // A tween holds one link, so a second call replaces the first object. hasLink records that a
    // link was set, separately from the reference itself.
    s->link = Ref<GameObject>(&obj);
    s->hasLink = true;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  // On a dead handle the function is dropped and will never be called, so code that waits for it
  // should check IsActive first.
  if (TweenState* s = state()) s->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (TweenState* s = state()) s->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (TweenState* s = state()) s->onStepComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnWaypoint(std::function<void(int)> fn) {
  if (TweenState* s = state()) {
    // The kind is checked before the function is looked at, so even passing nullptr throws on a
    // live tween of another kind.
    if (s->kind != TweenKind::Path) {
      throw std::logic_error(
          "Tween::OnWaypoint: only path tweens have waypoints; use OnUpdate or OnComplete for "
          "this tween");
    }
    s->onWaypoint = std::move(fn);
  }
  return *this;
}

}  // namespace engine
