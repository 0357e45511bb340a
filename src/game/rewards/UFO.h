// The UFO itself: a tap on it plays a rewarded video, and the video's grant pays the plain
// level-up reward of the current level-up at once, with a coin flight. Each flight ends by
// itself after 16 ticks.
//
// A tapped UFO keeps its reward pending until its video's grant arrives, and pays it once.
// While a video plays no other video is ready, so the controller hides the UFO, and the flight
// would end before a 15-second video does anyway; the UFO therefore goes on listening while it
// is hidden with a video of its own outstanding. It pays only for the video it started.
//
// How the scene wires it: on the UFO's object (a tap target of the screen's UI, its Button
// calling PlayWatchVedio), next to its engine::PathTween. CoinsAnimPoint is where the reward's
// coin flight starts: the main panel's coin-burst point.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Multicast.h"
#include "game/platform/WatchVedioType.h"
#include "game/rewards/RewardVideoAsk.h"

namespace engine {
class Transform;
}

class UFO : public engine::Component {
 public:
  engine::Transform* CoinsAnimPoint = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // Bound to the tap on the UFO.
  void PlayWatchVedio();
  // A listener of the hub's reward broadcast: the grant.
  void OnVedioCallBack(WatchVedioType vedioType);

  float gameTime() const { return GameTime; }
  // A video this UFO started has not been paid or superseded yet.
  bool rewardPending() const { return ask_.IsCurrent(); }

  static constexpr float kFlightSeconds = 15;
  // The coins a reward's flight stands for.
  static constexpr int kFlightCoins = 100;

 private:
  void Unsubscribe();

  float CountDownTime = kFlightSeconds;
  float GameTime = 0;
  float timer = 0;
  RewardVideoAsk ask_;
  engine::Multicast<WatchVedioType>::Handle listener_ = 0;
};
