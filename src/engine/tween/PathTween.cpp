// The path component: turns its settings into a path tween on its own object and forwards the
// game's pause, play and pace calls to it.
#include "engine/tween/PathTween.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

void PathTween::Make(bool play) {
  if (waypoints.empty()) {
    throw std::logic_error("PathTween on '" + gameObject().name +
                           "': no waypoints; fill in `waypoints` before the object starts");
  }
  // Set only after the waypoint check, so a throw leaves the component as not yet made.
  made_ = true;
  tween_ = scene().System<TweenSystem>().Path(transform(), waypoints,
                                              options.speedBased ? speed : duration, options);
  // The callbacks look up the component's handlers when they fire, so a handler assigned after
  // this point still runs. They capture this, which is why OnDestroy kills the tween.
  tween_.SetEase(ease)
      .SetLoops(loops, loopType)
      .SetDelay(delay)
      .SetAutoKill(autoKill)
      .SetTimeScale(timeScale_)
      .OnComplete([this] {
        if (onComplete) onComplete();
      })
      .OnWaypoint([this](int index) {
        if (onWaypointReached) onWaypointReached(index);
      });
  // A new tween plays from the moment it is made, so staying still takes an explicit pause.
  if (!play) tween_.Pause();
}

void PathTween::Start() {
  started_ = true;
  // An earlier DOPlay or DOPause outranks autoPlay, and an earlier DOKill has set made_, so
  // nothing is made.
  if (!made_) Make(pending_ == Pending::Play || (pending_ == Pending::None && autoPlay));
}

void PathTween::OnEnable() {
  // Resumes only a walk that OnDisable itself paused; one the game had paused stays paused.
  if (playOnEnable && pausedByDisable_) {
    pausedByDisable_ = false;
    DOPlay();
  }
}

void PathTween::OnDisable() {
  if (playOnEnable && started_ && tween_.IsPlaying()) {
    pausedByDisable_ = true;
    DOPause();
  }
}

void PathTween::OnDestroy() {
  tween_.Kill();
}

void PathTween::DOPlay() {
  if (!made_) {
    pending_ = Pending::Play;
    return;
  }
  tween_.Play();
}

void PathTween::DOPause() {
  if (!made_) {
    pending_ = Pending::Pause;
    return;
  }
  tween_.Pause();
}

void PathTween::DORestart() {
  if (tween_.IsActive()) {
    tween_.Restart();
  } else if (started_) {
    // The old walk is over, so a new one is built from the settings as they are now.
    Make(true);
  } else {
    // Undoes an earlier DOKill, which would otherwise make Start skip the walk.
    made_ = false;  // the start makes it, and plays it
    pending_ = Pending::Play;
  }
}

void PathTween::DOKill() {
  if (!made_) {
    made_ = true;  // never made now: the start leaves it alone
    return;
  }
  tween_.Kill();
}

void PathTween::DOComplete() {
  tween_.Complete();
}

void PathTween::SetTimeScale(float scale) {
  // Written as a negation so that NaN is refused too.
  if (!(scale >= 0)) {
    throw std::invalid_argument("PathTween::SetTimeScale on '" + gameObject().name +
                                "': a time scale is 0 (frozen) or more");
  }
  // Kept in the component as well, so that Make hands it to a walk made later.
  timeScale_ = scale;
  tween_.SetTimeScale(scale);
}

}  // namespace engine
