// The scene's tweens: makers for every kind of tween the game uses, and the stepping of all of
// them once a frame, in the scene's Step phase (after Update and the frame's delayed calls, before
// LateUpdate). Get it with scene.System<TweenSystem>().
//
// Kinds: move (world or local position), scale, rotate (world or local, to Euler angles in
// degrees or a quaternion), shakes of local position, rotation or scale, a float value with a
// callback per step, a colour-alpha fade through a getter/setter pair (so any coloured thing can
// fade without this module knowing it), and a walk along a smooth path through waypoints.
//
// Rules of the road:
// - "To" tweens take their start value when they start, i.e. once their delay is over.
// - A tween on a transform dies with its object, silently (no callback). SetLink gives the same
//   to value and fade tweens. KillTweensOf ends every tween of an object.
// - Callbacks may make and kill tweens, this one included. A tween made during the step waits
//   for the next frame's step; one made before the step (in Update, say) moves this frame.
// - Time comes only from the frame's dt, scaled by the system's and each tween's time scale.
// - Records are pooled: stepping allocates nothing once the pool has grown.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/tween/PathOptions.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenState.h"

namespace engine {

class Transform;

class TweenSystem : public SceneSystem {
 public:
  explicit TweenSystem(Scene& scene);
  ~TweenSystem() override;

  // Transform tweens: from the current value to `to` over `duration` seconds.
  Tween Move(Transform& t, const Vector3& to, float duration);
  Tween LocalMove(Transform& t, const Vector3& to, float duration);
  Tween Scale(Transform& t, const Vector3& to, float duration);
  Tween Scale(Transform& t, float to, float duration);
  Tween Rotate(Transform& t, const Vector3& eulerDegrees, float duration);
  Tween Rotate(Transform& t, const Quaternion& to, float duration);
  Tween LocalRotate(Transform& t, const Vector3& eulerDegrees, float duration);
  Tween LocalRotate(Transform& t, const Quaternion& to, float duration);

  // Shakes around the current local value; they end where they started. `strength` per axis
  // (an axis of strength 0 stays still; for rotation it is in degrees), `vibrato` kicks per
  // second, `randomness` in degrees (0: straight back and forth, 180: any direction), `fadeOut`
  // shrinks the kicks towards the end. Random from the game's generator.
  Tween ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
  Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
  Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
  Tween ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
  Tween ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                   float randomness = 90, bool fadeOut = true);
  Tween ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10,
                   float randomness = 90, bool fadeOut = true);

  // A float from `from` to `to`; `onValue` gets every intermediate value, the last one exact.
  Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
  // A float read through `get` when the tween starts and written through `set` each step.
  Tween Float(std::function<float()> get, std::function<void(float)> set, float to, float duration);
  // The alpha of a colour to `toAlpha`; the colour is read each step and only its alpha changed.
  Tween Fade(std::function<Color()> get, std::function<void(const Color&)> set, float toAlpha,
             float duration);

  // A walk from the object's position through `waypoints` along a Catmull-Rom curve, at an even
  // pace. `durationOrSpeed` is seconds, or units per second with options.speedBased.
  Tween Path(Transform& t, std::span<const Vector3> waypoints, float durationOrSpeed,
             const PathOptions& options = {});

  // Ends every tween moving or linked to `obj`; returns how many. With `complete`, each first
  // jumps to its end and fires OnComplete.
  int KillTweensOf(const GameObject& obj, bool complete = false);
  int KillAll(bool complete = false);
  // Some active tween moves or is linked to `obj`.
  bool IsTweening(const GameObject& obj) const;
  // Tweens alive now.
  std::size_t activeCount() const { return aliveCount_; }
  // Records in the pool, alive or free (for tests and the benchmark: it stops growing).
  std::size_t poolSize() const { return slots_.size(); }

  // A clock multiplier for every tween of the scene (1: normal; 0: all frozen).
  void SetTimeScale(float scale);
  float timeScale() const { return timeScale_; }

  void Step(float dt) override;
  void OnObjectDestroyed(GameObject& obj) override;

 private:
  friend class Tween;
  struct Entry {
    std::uint32_t slot;
    std::uint32_t generation;
  };

  // `walkPoints` and `walkSamples`: the size of a path tween's storage, to pick a record for it.
  Tween Make(TweenKind kind, Transform* target, float duration, const char* what,
             std::size_t walkPoints = 0, std::size_t walkSamples = 0);
  Tween MakeShake(TweenKind kind, Transform& t, float duration, const Vector3& strength,
                  int vibrato, float randomness, bool fadeOut, const char* what);
  TweenState* Find(std::uint32_t slot, std::uint32_t generation);
  const TweenState* Find(std::uint32_t slot, std::uint32_t generation) const;
  bool Current(std::uint32_t slot, std::uint32_t generation, std::uint32_t run) const;
  void KillState(TweenState& s);
  void StepOne(std::uint32_t slot, std::uint32_t generation, double dt);
  // Places the target and reports passed waypoints; false when a callback ended or rewound it.
  bool ApplyAt(std::uint32_t slot, std::uint32_t generation, std::uint32_t run, double cycleTime);
  template <class Sig, class... Args>
  bool Fire(std::uint32_t slot, std::uint32_t generation, std::uint32_t run,
            std::function<Sig> TweenState::*callback, Args... args);

  // The operations behind the handle.
  void KillSlot(std::uint32_t slot, std::uint32_t generation, bool complete);
  void CompleteSlot(std::uint32_t slot, std::uint32_t generation, bool kill);
  void RestartSlot(std::uint32_t slot, std::uint32_t generation);
  void GotoSlot(std::uint32_t slot, std::uint32_t generation, float seconds, bool andPlay);

  std::deque<TweenState> slots_;  // a deque, so records keep their address while the pool grows
  std::vector<Entry> active_;     // in creation order; dead entries leave at the end of a step
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> freeWalkers_;             // free records that served a path before
  std::size_t longestWalk_ = 0, mostWalkSamples_ = 0;  // the biggest walk made so far
  std::shared_ptr<char> life_;
  std::size_t aliveCount_ = 0;
  float timeScale_ = 1;
};

}  // namespace engine
