// The UFO's flight schedule.
#include "game/rewards/UFOController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Time.h"
#include "engine/tween/PathTween.h"
#include "game/platform/SolimHelper.h"

// Alternates between waiting and flying, with the static UFOOff as the switch. Update counts the
// wait down and its last tick clears the switch and starts the flight; EndUFO sets it again,
// called by the UFO when its flight runs out or pays, or by Update when no video is ready.
UFOController* UFOController::Instance = nullptr;
bool UFOController::UFOOff = true;
ENGINE_STATIC_RESET(UFOController_Statics, [] {
  UFOController::Instance = nullptr;
  UFOController::UFOOff = true;
});

void UFOController::Awake() {
  Instance = this;
  GameTime = CountDownTime;
}

void UFOController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UFOController::Update() {
  const bool ready = SolimHelper::Solim_IsRewardedVideoReady();
  if (UFOOff && ready) {
    const float a = std::fmod(GameTime, 60.0f);
    // Whole minutes left: a wait of 60 has remainder 0 but m = 1, so it would not end at once.
    // From 30, the 31st tick starts the flight.
    const float m = std::trunc(GameTime / 60);
    timer += engine::Time::deltaTime();
    if (timer >= 1) {
      timer = 0;
      GameTime -= 1;
      if (a <= 0 && m <= 0) {
        UFOOff = false;
        timer = 0;
        StartUFO();
      }
    }
  }
  if (!ready) EndUFO();
}

void UFOController::StartUFO() {
  if (!UFO) return;
  if (auto* path = UFO->GetComponent<engine::PathTween>()) path->DOPlay();
  UFO->SetActive(true);
}

void UFOController::EndUFO() {
  GameTime = CountDownTime;
  timer = 0;
  if (UFO) {
    if (auto* path = UFO->GetComponent<engine::PathTween>()) path->DOPause();
    UFO->SetActive(false);
  }
  UFOOff = true;
}

void UFOController::StartTime() {
  GameTime = CountDownTime;
  timer = 0;
  UFOOff = true;
}
