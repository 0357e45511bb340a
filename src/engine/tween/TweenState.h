// The record of one tween in the tween system's pool: what it drives, its timing, its values and
// its callbacks. Records are reused, so a steady stream of tweens allocates nothing once the pool
// has grown; the vectors of shakes and paths keep their storage between uses.
//
// This is the system's own bookkeeping: game code holds a Tween handle, never a record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/PathOptions.h"
#include "engine/tween/ShakeCurve.h"

namespace engine {

enum class TweenKind : std::uint8_t {
  Move,
  LocalMove,
  Scale,
  Rotate,
  LocalRotate,
  ShakePosition,
  ShakeRotation,
  ShakeScale,
  Float,
  Fade,
  Path,
};

struct TweenState {
  // Identity. The generation changes when the tween dies, so old handles stop matching.
  std::uint32_t generation = 0;
  bool alive = false;
  std::uint32_t run = 0;  // changes on Restart / Goto, so a callback that rewinds is noticed

  TweenKind kind = TweenKind::Float;
  Ref<GameObject> target;  // the moved object (transform kinds)
  Ref<GameObject> link;    // an object whose end also ends the tween
  bool hasTarget = false;
  bool hasLink = false;

  // Timing. Elapsed time is kept in double so a long tween at a small dt does not drift.
  float duration = 0;
  float delay = 0;
  double delayLeft = 0;
  double elapsed = 0;  // within the current cycle
  float timeScale = 1;
  int loops = 1;  // -1: forever
  int completedLoops = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Default;
  bool playing = true;
  bool started = false;  // start values taken (after the delay)
  bool complete = false;
  bool autoKill = true;
  bool relative = false;

  // Values. "From" values are taken at the start unless the maker gave them.
  Vector3 from{0}, to{0}, end{0};
  Quaternion qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0}, qEnd{1, 0, 0, 0};
  float fFrom = 0, fTo = 0, fEnd = 0;
  bool fromGiven = false;
  ShakeCurve shake;
  CatmullRomPath path;
  std::vector<Vector3> waypoints;   // as given; the path is built from them at the start
  std::vector<Vector3> pathPoints;  // start point + waypoints, scratch for building the path
  PathOptions pathOptions;
  float speed = 0;
  float lastDistance = 0;  // where the last step left the walker, for waypoint events
  std::size_t pathHint = 0, aheadHint = 0;  // sample indices of the last lookups

  // Callbacks.
  std::function<void()> onComplete, onUpdate, onStepComplete;
  std::function<void(int)> onWaypoint;
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<Color()> getColor;
  std::function<void(const Color&)> setColor;

  // The storage of a walk through `waypoints` waypoints and `samples` path samples is there.
  bool FitsWalk(std::size_t waypointCount, std::size_t samples) const {
    return waypoints.capacity() >= waypointCount && pathPoints.capacity() > waypointCount &&
           path.Fits(waypointCount + 1, samples);
  }
  void ReserveWalk(std::size_t waypointCount, std::size_t samples) {
    waypoints.reserve(waypointCount);
    pathPoints.reserve(waypointCount + 1);
    path.Reserve(waypointCount + 1, samples);
  }

  // The moved or linked object is gone.
  bool Gone() const { return (hasTarget && !target) || (hasLink && !link); }
  // `obj` is the moved or the linked object (by handle: a record may outlive its objects).
  bool Concerns(const GameObject& obj) const {
    return (hasTarget && target == &obj) || (hasLink && link == &obj);
  }
  bool Reversed() const { return loopType == LoopType::Yoyo && (completedLoops % 2) == 1; }
  // Takes the start values (and builds the path) when the delay is over.
  void Startup();
  // Puts the target where it is `cycleTime` into the current cycle. For a path, returns the
  // distance walked (else 0).
  float Apply(double cycleTime);
  // Back to a free record: callbacks and targets dropped, storage kept.
  void Release();
};

}  // namespace engine
