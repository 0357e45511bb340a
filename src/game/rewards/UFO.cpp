// The UFO's flight countdown, its video and its reward.
#include "game/rewards/UFO.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/economy/CoinsController.h"
#include "game/economy/MainPanelController.h"
#include "game/platform/SDKConstant.h"
#include "game/platform/SolimHelper.h"
#include "game/presentation/FlyAniController.h"
#include "game/rewards/UFOController.h"
#include "game/tables/DataController.h"

void UFO::OnEnable() {
  GameTime = CountDownTime;
  // Still subscribed when it was hidden with a video outstanding.
  if (listener_ == 0) {
    listener_ =
        SolimHelper::WatchVedioCallBack.Add([this](WatchVedioType type) { OnVedioCallBack(type); });
  }
}

void UFO::OnDisable() {
  if (!ask_.IsCurrent()) Unsubscribe();
}

void UFO::OnDestroy() {
  Unsubscribe();
}

void UFO::Unsubscribe() {
  SolimHelper::WatchVedioCallBack.Remove(listener_);
  listener_ = 0;
}

void UFO::Update() {
  const float a = std::fmod(GameTime, 60.0f);
  const float m = std::trunc(GameTime / 60);
  timer += engine::Time::deltaTime();
  if (timer < 1) return;
  timer = 0;
  GameTime -= 1;
  if (a <= 0 && m <= 0) {
    timer = 0;
    CountDownTime = GameTime = kFlightSeconds;
    if (UFOController::Instance) UFOController::Instance->EndUFO();
  }
}

void UFO::PlayWatchVedio() {
  if (SolimHelper::Solim_PlayVideoAD(WatchVedioType::UFOReward)) ask_.Started();
}

void UFO::OnVedioCallBack(WatchVedioType vedioType) {
  if (vedioType == WatchVedioType::UFOReward && ask_.IsCurrent()) {
    ask_.Clear();
    SolimHelper::Solim_EventStatistics(SDKConstant::REWARDVIDEO_UFO);
    if (UFOController::Instance) UFOController::Instance->EndUFO();
    const int level = MainPanelController::Instance().m_iCurrentLevelUp();
    const auto reward = DataController::Instance().levelUpDatas.at(level).LvExpectedReward;
    CoinsController::Instance().IncreaseCoins(static_cast<float>(reward), true);
    const engine::Vector3 from =
        CoinsAnimPoint ? CoinsAnimPoint->position() : transform().position();
    FlyAniController::Instance().ShowCoinsAnim(from, kFlightCoins);
    if (UFOController::Instance) UFOController::Instance->StartTime();
    SolimHelper::Solim_GetVideoAD();
  }
  // Any broadcast settles the outstanding video: it was paid now, or another video started
  // since. A hidden UFO has nothing more to hear until it is shown again.
  if (!isActiveAndEnabled()) {
    ask_.Clear();
    Unsubscribe();
  }
}
