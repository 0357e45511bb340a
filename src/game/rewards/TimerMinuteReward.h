// One minute-reward offer button, the 5- or the 15-minute one. A tap plays a rewarded video;
// the grant adds the offer's length to the current world's doubling time and marks the offer
// as used. The offers are shown and hidden by their animators ("In", "Out"), never switched
// off, so they keep listening for the grant; while doubling runs and a video is ready, each
// button counts down 30 s and then asks for the other offer to be shown on every tick.
//
// An offer pays only for the video it started itself: both offers hear every minute-reward
// broadcast, and paying on each would turn one "For 5 min" video into 300 + 900 s and use up
// both offers.
//
// How the scene wires it: on the offer's button object, with its Button (OnClick), its
// Animator and its caption Text.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Multicast.h"
#include "engine/core/Object.h"
#include "game/platform/WatchVedioType.h"
#include "game/rewards/RewardVideoAsk.h"
#include "game/rewards/TimeType.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

class TimerMinuteReward : public engine::Component {
 public:
  TimeType timeType = TimeType::FiveMinutes;
  engine::Text* text = nullptr;
  engine::Animator* animator = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // Bound to the button.
  void OnClick();
  // A listener of the hub's reward broadcast.
  void OnVedioCallBack(WatchVedioType vedioType);

  // The other offer's type: the one this button asks to be shown.
  TimeType OtherType() const;
  bool isPlayAd() const { return IsPlayAd; }
  float gameTime() const { return GameTime; }

 private:
  void Unsubscribe();

  float CountDownTime = 30;
  float GameTime = 0;
  float timer = 0;
  // A video this button asked for is pending.
  bool IsPlayAd = false;
  RewardVideoAsk ask_;
  engine::Ref<engine::Button> button_;
  engine::Multicast<WatchVedioType>::Handle listener_ = 0;
};
