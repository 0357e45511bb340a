// The minute reward's countdown, its saved per-world state and the offers' display.
#include "game/rewards/CountdownTimeController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Time.h"
#include "engine/present/Animator.h"
#include "game/frame/SaveKeys.h"
#include "game/rewards/TimerMinuteReward.h"

CountdownTimeController* CountdownTimeController::Instances = nullptr;
bool CountdownTimeController::Off = false;
ENGINE_STATIC_RESET(CountdownTimeController_Instances,
                    [] { CountdownTimeController::Instances = nullptr; });
ENGINE_STATIC_RESET(CountdownTimeController_Off, [] { CountdownTimeController::Off = false; });

namespace {

const char* MarkPrefix(TimeType type) {
  return type == TimeType::FiveMinutes ? SaveKeys::IsPlayAdFivePrefix
                                       : SaveKeys::IsPlayAdFifftePrefix;
}

void PlayOn(engine::GameObject* obj, const char* state) {
  if (!obj) return;
  if (auto* animator = obj->GetComponent<engine::Animator>()) animator->Play(state);
}

void PlayOn(TimerMinuteReward* offer, const char* state) {
  if (offer && offer->animator) offer->animator->Play(state);
}

}  // namespace

void CountdownTimeController::Awake() {
  Instances = this;
  DetectionTimer();
}

void CountdownTimeController::OnDestroy() {
  if (Instances == this) Instances = nullptr;
}

float CountdownTimeController::m_iGameTime() {
  m_igametime = engine::Services::Save().GetFloat(SaveKeys::World(SaveKeys::MinuteRewardPrefix), 0);
  return m_igametime;
}

void CountdownTimeController::Setm_iGameTime(float value) {
  m_igametime = value;
  engine::Services::Save().SetFloat(SaveKeys::World(SaveKeys::MinuteRewardPrefix), value);
}

bool CountdownTimeController::IsUsed(TimeType timeType) {
  return engine::Services::Save().GetString(SaveKeys::World(MarkPrefix(timeType)), "0") == "1";
}

void CountdownTimeController::SetUsed(TimeType timeType, bool used) {
  engine::Services::Save().SetString(SaveKeys::World(MarkPrefix(timeType)), used ? "1" : "0");
}

std::string CountdownTimeController::FormatTime(float g) {
  // Whole minutes without a leading zero; the seconds rounded to a whole number and padded to
  // two digits, the sign (only odd saved values have one) in front of the padding: "0:-01".
  const long minutes = static_cast<long>(g / 60);
  const long seconds = std::lround(std::fmod(g, 60.0f));
  std::string s = std::to_string(seconds < 0 ? -seconds : seconds);
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  if (seconds < 0) s.insert(0, 1, '-');
  return std::to_string(minutes) + ":" + s;
}

void CountdownTimeController::Update() {
  if (!Off) return;
  timer += engine::Time::deltaTime();
  if (timer < 1) return;
  // Read at the tick itself: between ticks nothing is done with it, and a steady frame then
  // goes without a look into the store.
  const float g = m_iGameTime();
  const float a = std::fmod(g, 60.0f);
  timer = 0;
  Setm_iGameTime(g - 1);
  // The label shows the value read before this tick's step down: 5:00 first, 0:00 last.
  time = FormatTime(g);
  const long m = static_cast<long>(g / 60);
  if (a <= 0 && m <= 0) {
    Off = false;
    SetUsed(TimeType::FiveMinutes, false);
    SetUsed(TimeType::FifteenMinutes, false);
    SetOpneMinuteReward(TimeType::FiveMinutes);
    CloseTimer();
  }
}

void CountdownTimeController::DetectionTimer() {
  if (m_iGameTime() > 0) {
    Off = true;
    OpenTimer();
  }
  if (IsUsed(TimeType::FiveMinutes) && IsUsed(TimeType::FifteenMinutes)) {
    SetCloseAllMinuteReward();
  }
}

void CountdownTimeController::OnStartTime(TimeType timeType) {
  const float length = TimeTypeSeconds(timeType);
  if (length <= 0) return;
  CountDownTime = length;
  // Rewards stack, and an ended period's -1 is counted in.
  Setm_iGameTime(m_iGameTime() + length);
  Off = true;
  OpenTimer();
  SetUsed(timeType, true);
}

void CountdownTimeController::OpenTimer() {
  PlayOn(Timer, "In");
}

void CountdownTimeController::CloseTimer() {
  PlayOn(Timer, "Out");
}

void CountdownTimeController::SetOpneMinuteReward(TimeType timeType) {
  for (TimerMinuteReward* offer : MinuteReward) {
    const bool bothUsed = IsUsed(TimeType::FiveMinutes) && IsUsed(TimeType::FifteenMinutes);
    const bool show = offer && offer->timeType == timeType && !bothUsed;
    PlayOn(offer, show ? "In" : "Out");
  }
}

void CountdownTimeController::SetCloseAllMinuteReward() {
  for (TimerMinuteReward* offer : MinuteReward) PlayOn(offer, "Out");
}

void CountdownTimeController::SetCloseAllMinuteReward(int index) {
  PlayOn(MinuteReward.at(static_cast<std::size_t>(index)), "Out");
}
