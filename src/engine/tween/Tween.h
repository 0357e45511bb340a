// A handle to one running tween, as the tween system's makers return it. It is a small value:
// copy it, keep it in a field, drop it. A handle whose tween is over (finished, killed, or gone
// with its object, or with its scene) is still safe to use: every call on it does nothing and
// the queries answer "not active".
//
// Settings chain: system.Move(t, to, 0.5f).SetDelay(0.2f).SetEase(Ease::Linear).OnComplete(f).
// A new tween plays at once with the engine's default ease (OutQuad), no delay, one cycle, and
// is killed when it completes (SetAutoKill(false) keeps it for a Restart).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class GameObject;
class TweenSystem;
struct TweenState;

class Tween {
 public:
  Tween() = default;

  // Queries.
  // Alive: not killed, not completed-and-killed, its object still there.
  bool IsActive() const;
  // Active, not paused and not complete. A tween waiting out its delay is playing.
  bool IsPlaying() const;
  // Reached its end (only seen on a tween kept with SetAutoKill(false)).
  bool IsComplete() const;
  // Seconds of one cycle. A path tween by speed knows it once it has started.
  float Duration() const;
  // Seconds into the current cycle.
  float Elapsed() const;
  int CompletedLoops() const;
  float TimeScale() const;

  // Control.
  Tween& Play();
  Tween& Pause();
  // Back to the start (target included) and playing, with the delay again.
  Tween& Restart();
  // Jumps to `seconds` from the start (loops counted), without callbacks; plays if asked.
  Tween& Goto(float seconds, bool andPlay = false);
  // Jumps to the end, fires OnComplete, and is killed unless auto-kill is off.
  Tween& Complete();
  // Ends the tween. With `complete`, it first jumps to its end and fires OnComplete; without,
  // it stops where it is and no callback runs.
  void Kill(bool complete = false);

  // Settings.
  // Seconds before the first cycle (not between loops); Restart waits it out again.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // `count` cycles in all (-1: forever; 0 counts as 1).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Speed of this tween's clock (2: twice as fast; 0: frozen).
  Tween& SetTimeScale(float scale);
  Tween& SetAutoKill(bool autoKill);
  // The end value is an offset from the start value. Only before the tween has started.
  Tween& SetRelative(bool relative = true);
  // The tween also dies, without callbacks, when `obj` is destroyed: for value and fade tweens
  // whose callbacks touch that object.
  Tween& SetLink(GameObject& obj);

  // Callbacks. Each replaces the previous one; pass nullptr to detach.
  Tween& OnComplete(std::function<void()> fn);
  // After every step that moved the tween.
  Tween& OnUpdate(std::function<void()> fn);
  // At the end of every cycle.
  Tween& OnStepComplete(std::function<void()> fn);
  // Path tweens only: waypoint `index` (of the list given) was reached; on a closed path the
  // return to the starting point reports index = number of waypoints.
  Tween& OnWaypoint(std::function<void(int)> fn);

  friend bool operator==(const Tween& a, const Tween& b) {
    return a.system_ == b.system_ && a.slot_ == b.slot_ && a.generation_ == b.generation_;
  }

 private:
  friend class TweenSystem;
  Tween(TweenSystem* system, std::weak_ptr<char> life, std::uint32_t slot, std::uint32_t generation)
      : system_(system), life_(std::move(life)), slot_(slot), generation_(generation) {}
  TweenState* state() const;

  TweenSystem* system_ = nullptr;
  std::weak_ptr<char> life_;  // the system's life: a handle outliving its scene reads as dead
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
