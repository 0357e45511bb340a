// The offline reward: collect it, or watch a video for the larger one.
#include "game/panel/OfflineRewardPopUp.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "game/economy/CoinsController.h"
#include "game/economy/MainPanelController.h"
#include "game/panel/MainPanel.h"
#include "game/platform/SolimHelper.h"
#include "game/presentation/FlyAniController.h"

namespace {
// Pays out the offline reward row, which each payout looks up again when it runs. Collecting pays
// at once, while the video payout arrives later through the WatchVedioCallBack broadcast, which
// the popup hears only between OnEnable and OnDisable. Both then pass through IncreaseCoins and
// close the popup.
const OfflineRewardData* Row() {
  const OfflineRewardData* row = MainPanelController::Instance().m_iOfflineRewaed();
  if (!row) {
    // Only the offline check opens the popup, and only with a row; anything else is a scene
    // fault, and paying nothing is the safe answer.
    engine::Debug::LogWarning("OfflineRewardPopUp: no offline reward was chosen; nothing is paid");
  }
  return row;
}
}  // namespace

void OfflineRewardPopUp::Awake() {
  const OfflineRewardData* row = MainPanelController::Instance().m_iOfflineRewaed();
  if (row && BasePirce)
    BasePirce->text = "+" + CoinsController::GetCoinUnitNumber(row->OfflineBaseReward);
}

void OfflineRewardPopUp::OnEnable() {
  // A handle of 0 means not subscribed; without this check a repeated enable would add a second
  // listener and one video would pay twice.
  if (listener_ == 0) {
    listener_ = SolimHelper::WatchVedioCallBack.Add(
        [self = engine::Ref<OfflineRewardPopUp>(this)](WatchVedioType t) {
          if (self) self->OnVedioCallBack(t);
        });
  }
}

void OfflineRewardPopUp::OnDisable() {
  StopListening();
}

void OfflineRewardPopUp::OnDestroy() {
  StopListening();
}

void OfflineRewardPopUp::StopListening() {
  if (listener_ != 0) SolimHelper::WatchVedioCallBack.Remove(listener_);
  // Zeroing makes the second call, from OnDestroy after OnDisable, harmless and lets the next
  // OnEnable subscribe again.
  listener_ = 0;
}

void OfflineRewardPopUp::OnPlayAd() {
  // If no video can be shown, nothing is paid and the popup stays open.
  SolimHelper::Solim_PlayVideoAD(WatchVedioType::OfflineReward);
}

void OfflineRewardPopUp::ClosePopUp() {
  if (const OfflineRewardData* row = Row()) IncreaseCoins(row->OfflineBaseReward, kCollectFlight);
  if (MainPanel::Instance) MainPanel::Instance->CloseOfflineRewaedPopup();
}

void OfflineRewardPopUp::OnVedioCallBack(WatchVedioType obj) {
  // The broadcast carries every kind of rewarded video, so other types must not pay here.
  if (obj != WatchVedioType::OfflineReward) return;
  if (const OfflineRewardData* row = Row()) IncreaseCoins(row->OfflineReward, kVideoFlight);
  if (MainPanel::Instance) MainPanel::Instance->CloseOfflineRewaedPopup();
}

void OfflineRewardPopUp::IncreaseCoins(float _coins, int count) {
  // The balance is credited before the flight; a missing CoinsAnimPoint only makes the coins start
  // from the origin.
  CoinsController::Instance().IncreaseCoins(_coins, true);
  engine::Vector3 from{0, 0, 0};
  if (MainPanel::Instance && MainPanel::Instance->CoinsAnimPoint) {
    from = MainPanel::Instance->CoinsAnimPoint->position();
  }
  FlyAniController::Instance().ShowCoinsAnim(from, count);
}
