// The speed reward's cycle, its offer and the park-wide boost.
#include "game/rewards/SpeedRewardController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/city/CitysObjTools.h"
#include "game/platform/SDKConstant.h"
#include "game/platform/SolimHelper.h"
#include "game/waterpark/LV.h"
#include "game/waterpark/LVController.h"
#include "game/waterpark/WaterParkWordManager.h"

SpeedRewardController* SpeedRewardController::Instances = nullptr;
bool SpeedRewardController::Off = true;
bool SpeedRewardController::IsOpenClose = true;
bool SpeedRewardController::IsOpenProcessImage = false;
bool SpeedRewardController::IsOpenProcess = false;
bool SpeedRewardController::MaxSpeedTag = false;
ENGINE_STATIC_RESET(SpeedRewardController_Statics, [] {
  SpeedRewardController::Instances = nullptr;
  SpeedRewardController::Off = true;
  SpeedRewardController::IsOpenClose = true;
  SpeedRewardController::IsOpenProcessImage = false;
  SpeedRewardController::IsOpenProcess = false;
  SpeedRewardController::MaxSpeedTag = false;
});

namespace {
// The park stages the boost speeds up: lv1 .. lv6.
constexpr int kParkStages = 6;
}  // namespace

void SpeedRewardController::Start() {
  Instances = this;
}

void SpeedRewardController::OnEnable() {
  GameTime = CountDownTime;
  IsOpenClose = true;
  if (listener_ == 0) {
    listener_ =
        SolimHelper::WatchVedioCallBack.Add([this](WatchVedioType type) { OnVedioCallBack(type); });
  }
}

void SpeedRewardController::OnDisable() {
  Unsubscribe();
}

void SpeedRewardController::OnDestroy() {
  Unsubscribe();
  if (Instances == this) Instances = nullptr;
}

void SpeedRewardController::Unsubscribe() {
  SolimHelper::WatchVedioCallBack.Remove(listener_);
  listener_ = 0;
}

void SpeedRewardController::Update() {
  const bool ready = SolimHelper::Solim_IsRewardedVideoReady();
  // 1. The countdown.
  if (Off && ready) {
    const float a = std::fmod(GameTime, 60.0f);
    const float m = std::trunc(GameTime / 60);
    timer += engine::Time::deltaTime();
    if (timer >= 1) {
      timer = 0;
      GameTime -= 1;
      if (a <= 0 && m <= 0) {
        timer = 0;
        if (IsOpenClose) {
          // The wait is over: open the offer window.
          IsOpenProcessImage = true;
          CountDownTime = GameTime = kOfferSeconds;
          if (SpeedObject) SpeedObject->SetActive(true);
          IsOpenClose = false;
        } else {
          // The offer or the boost is over: back to waiting.
          CountDownTime = GameTime = kWaitSeconds;
          IsOpenClose = true;
          IsOpenProcess = false;
          MaxSpeedTag = false;
        }
      }
    }
  }
  // 2. The boost keeps every park stage sped up.
  if (IsOpenProcess && WaterParkWordManager::Instances) {
    for (int i = 0; i < kParkStages; ++i) {
      const LV lv = static_cast<LV>(i);
      if (LVController* stage = WaterParkWordManager::Instances->GetLvPark(lv)) {
        stage->OnPlayFrameAnima(lv, false);
      }
    }
  }
  // 3. The offer's image drains over its window; its end withdraws the offer.
  if (IsOpenProcessImage) {
    IsOpenProcessImage = false;
    if (processImg) {
      engine::Image* image = processImg;
      processTween = scene()
                         .System<engine::TweenSystem>()
                         .Float([image] { return image->fillAmount(); },
                                [image](float v) { image->SetFillAmount(v); }, 0, kOfferSeconds)
                         .SetEase(engine::Ease::Linear)
                         .SetLink(processImg->gameObject())
                         .OnComplete([self = engine::Ref<SpeedRewardController>(this)] {
                           if (self) self->ProcessCallBack();
                         });
    }
  }
  // 4. Without a video to show there is nothing to offer.
  if (!ready) ProcessCallBack();
}

void SpeedRewardController::ProcessCallBack() {
  if (SpeedObject) SpeedObject->SetActive(false);
  if (processImg) processImg->SetFillAmount(1);
  Off = true;
  IsOpenClose = false;
  processTween.Kill(false);
  // The city's boost ends with the offer: while no video is ready this runs every frame, so a
  // tap boost lasts at most that one frame.
  if (CitysObjTools::Instances) CitysObjTools::Instances->AllCitySpeedClose();
}

void SpeedRewardController::OnClick() {
  SolimHelper::Solim_PlayVideoAD(WatchVedioType::SpeedReward);
}

void SpeedRewardController::OnVedioCallBack(WatchVedioType vedioType) {
  if (vedioType != WatchVedioType::SpeedReward) return;
  MaxSpeedTag = true;
  SolimHelper::Solim_EventStatistics(SDKConstant::REWARDVIDEO_SPEED);
  IsOpenProcess = true;
  CountDownTime = GameTime = kBoostSeconds;
  if (SpeedObject) SpeedObject->SetActive(false);
  SolimHelper::Solim_GetVideoAD();
}
