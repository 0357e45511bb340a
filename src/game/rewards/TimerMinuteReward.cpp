// A minute-reward offer: its caption, its swap countdown, its video and its grant.
#include "game/rewards/TimerMinuteReward.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/present/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/platform/SDKConstant.h"
#include "game/platform/SolimHelper.h"
#include "game/rewards/CountdownTimeController.h"

// Runs one offer from its tap to its grant. OnClick starts the video and marks it in ask_ as this
// button's own; the hub's broadcast then comes back through OnVedioCallBack, which pays only while
// that mark is current. Meanwhile IsPlayAd holds Update still. Otherwise Update counts down in
// one-second ticks and hands over to the other offer through CountdownTimeController, which both
// offers share.
void TimerMinuteReward::Awake() {
  button_ = GetComponent<engine::Button>();
}

void TimerMinuteReward::Start() {
  if (text) text->text = timeType == TimeType::FifteenMinutes ? "For 15 min" : "For 5 min";
}

void TimerMinuteReward::OnEnable() {
  GameTime = CountDownTime;
  timer = 0;
  // A second Add would overwrite the first handle, which could then no longer be removed.
  if (listener_ == 0) {
    listener_ =
        SolimHelper::WatchVedioCallBack.Add([this](WatchVedioType type) { OnVedioCallBack(type); });
  }
}

void TimerMinuteReward::OnDisable() {
  Unsubscribe();
}

void TimerMinuteReward::OnDestroy() {
  Unsubscribe();
}

// The listener captures this, so it must be gone before the component is. Zeroing the handle lets
// the next OnEnable subscribe again.
void TimerMinuteReward::Unsubscribe() {
  SolimHelper::WatchVedioCallBack.Remove(listener_);
  listener_ = 0;
}

TimeType TimerMinuteReward::OtherType() const {
  return timeType == TimeType::FifteenMinutes ? TimeType::FiveMinutes : TimeType::FifteenMinutes;
}

void TimerMinuteReward::Update() {
  // Waiting for this button's video: the countdown and the ready look stay as they are.
  if (IsPlayAd) return;
  const bool ready = SolimHelper::Solim_IsRewardedVideoReady();
  if (CountdownTimeController::Off && ready) {
    // Taken before the decrement: from 30, the tick that reads 0 is the 31st. GameTime then goes
    // negative and the remainder stays at or below 0, so later ticks ask again until OnEnable
    // refills it.
    const float a = std::fmod(GameTime, 60.0f);
    timer += engine::Time::deltaTime();
    if (timer >= 1) {
      timer = 0;
      GameTime -= 1;
      if (a <= 0 && CountdownTimeController::Instances) {
        CountdownTimeController::Instances->SetOpneMinuteReward(OtherType());
      }
    }
  }
  if (!button_) button_ = GetComponent<engine::Button>();
  // Outside the countdown's condition, so the button follows the video's readiness even when no
  // doubling runs.
  if (engine::Button* b = button_.get()) b->interactable = ready;
}

void TimerMinuteReward::OnClick() {
  IsPlayAd = true;
  if (SolimHelper::Solim_PlayVideoAD(WatchVedioType::MinuteReward)) ask_.Started();
}

void TimerMinuteReward::OnVedioCallBack(WatchVedioType vedioType) {
  if (vedioType != WatchVedioType::MinuteReward) return;
  // Another offer's video (or one from elsewhere): not ours to pay.
  if (!ask_.IsCurrent()) return;
  // Cleared before paying, so a repeated broadcast finds no current ask and pays nothing.
  ask_.Clear();
  IsPlayAd = false;
  engine::Debug::Log(std::string("TimerMinuteReward.OnVedioCallBack: ") +
                     WatchVedioTypeName(vedioType));
  CountdownTimeController* countdown = CountdownTimeController::Instances;
  if (countdown) countdown->OnStartTime(timeType);
  SolimHelper::Solim_EventStatistics(timeType == TimeType::FifteenMinutes
                                         ? SDKConstant::REWARDVIDEO_COIN15MIN
                                         : SDKConstant::REWARDVIDEO_COIN5MIN);
  if (countdown) countdown->SetOpneMinuteReward(OtherType());
  if (CountdownTimeController::IsUsed(TimeType::FiveMinutes) &&
      CountdownTimeController::IsUsed(TimeType::FifteenMinutes)) {
    if (countdown) countdown->SetCloseAllMinuteReward();
  } else {
    SolimHelper::Solim_GetVideoAD();
  }
}
