// The speed reward: a rewarded video that speeds up the whole water park for a minute. It runs
// a repeating cycle: a 50 s wait, then the offer button for a 15 s window with a draining
// progress image; a watched video runs the speed-up of all six park stages for 60 s, and
// MaxSpeedTag tells the city's tips that the reward is on. The countdown only moves while a
// rewarded video is ready; while none is, the offer is withdrawn at once, every frame.
//
// The cycle's flags are static, shared by every instance. A phase of n seconds ends on the tick
// that reads 0, after n + 1 ticks: the wait lasts 51 ticks, the offer 16 (its image's 15 s drain
// withdraws it one tick earlier), the boost 61.
//
// How the scene wires it: the controller sits on an object that is never switched off (it must
// hear the grant while its offer is hidden, and a video hides the offer); SpeedObject is the
// offer button, whose Button calls OnClick; processImg is the offer's filled image.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Multicast.h"
#include "engine/tween/Tween.h"
#include "game/platform/WatchVedioType.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class SpeedRewardController : public engine::Component {
 public:
  // The controller, set when it is first active.
  static SpeedRewardController* Instances;
  // The countdown may run; every operation here leaves it set.
  static bool Off;
  // True in the waiting phase, false in the offer and the boost.
  static bool IsOpenClose;
  // A request to start the progress image's drain, taken up in the same frame.
  static bool IsOpenProcessImage;
  // The boost is running: the park stages are sped up every frame.
  static bool IsOpenProcess;
  // The reward was granted and its boost has not ended yet (the city's speed tip reads it).
  static bool MaxSpeedTag;

  engine::Image* processImg = nullptr;
  engine::GameObject* SpeedObject = nullptr;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // Bound to the offer button.
  void OnClick();
  // A listener of the hub's reward broadcast: the grant.
  void OnVedioCallBack(WatchVedioType vedioType);
  // Withdraws the offer: hides it, refills its image, stops the drain, ends the city boost.
  void ProcessCallBack();

  float gameTime() const { return GameTime; }

  // The seconds of each phase.
  static constexpr float kWaitSeconds = 50;
  static constexpr float kOfferSeconds = 15;
  static constexpr float kBoostSeconds = 60;

 private:
  void Unsubscribe();

  float CountDownTime = kWaitSeconds;
  float GameTime = 0;
  float timer = 0;
  engine::Tween processTween;
  engine::Multicast<WatchVedioType>::Handle listener_ = 0;
};
