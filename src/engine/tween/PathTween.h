// A walk along a path that an object carries from its template: a visitor's way through its
// stage, a queue's walk to the ride, a flight across the sky. The scene code fills in the
// waypoints and settings; the walk is made when the object starts and plays at once unless
// autoPlay is off. Game rules then pause it, resume it and change its pace through the DO* calls,
// which may come before the object has started: they are remembered and applied at the start.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/PathOptions.h"
#include "engine/tween/Tween.h"

namespace engine {

class PathTween : public Component {
 public:
  // Settings, read when the walk is made (at Start, or at a DORestart after a DOKill).
  std::vector<Vector3> waypoints;
  float duration = 1;  // seconds, when options.speedBased is off
  float speed = 1;     // units per second, when options.speedBased is on
  PathOptions options;
  // Walkers keep an even pace, so a path's own default is Linear (not the tween default).
  Ease ease = Ease::Linear;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  float delay = 0;
  bool autoPlay = true;
  // Also resume when the object is enabled again, and pause while it is disabled.
  bool playOnEnable = false;
  // Off by default, so a finished walk can be replayed with DORestart.
  bool autoKill = false;

  // Events: the walk ended; waypoint `index` of `waypoints` was reached (on a closed path, the
  // return to the start reports waypoints.size()).
  std::function<void()> onComplete;
  std::function<void(int)> onWaypointReached;

  void DOPlay();
  void DOPause();
  // From the start again; a walk that was killed (or never made) is made anew from where the
  // object stands.
  void DORestart();
  // Ends the walk where it is, without events. Only DORestart brings it back.
  void DOKill();
  // Jumps to the end and raises onComplete.
  void DOComplete();
  bool IsPlaying() const { return tween_.IsPlaying(); }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  // The running walk (an empty handle before the start).
  const Tween& tween() const { return tween_; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  std::string typeName() const override { return "PathTween"; }

 private:
  void Make(bool play);

  Tween tween_;
  bool made_ = false;  // the walk was made once (a kill does not bring back the autoplay)
  bool started_ = false;
  // What DOPlay / DOPause / DORestart asked before the walk was made.
  enum class Pending { None, Play, Pause };
  Pending pending_ = Pending::None;
  bool pausedByDisable_ = false;
  float timeScale_ = 1;
};

}  // namespace engine
