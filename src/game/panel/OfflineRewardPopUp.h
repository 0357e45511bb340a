// The offline reward popup. A player back after long enough away finds it open (the offline
// check picks the reward row); it shows the base reward. Collecting takes the base reward; a
// watched video takes the larger reward instead of it. Either way the coins go to the current
// world's balance with a coin flight, and the popup closes, so the reward is paid once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Multicast.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/platform/WatchVedioType.h"

class OfflineRewardPopUp : public engine::Component {
 public:
  // Coins flown for each choice.
  static constexpr int kCollectFlight = 100;
  static constexpr int kVideoFlight = 500;

  // Shows the base reward.
  engine::Ref<engine::Text> BasePirce;

  // The label is written once, the first time the popup is on show.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The video button: a rewarded video for the offline reward.
  void OnPlayAd();
  // The collect button: the base reward, and the popup closes.
  void ClosePopUp();
  void OnVedioCallBack(WatchVedioType obj);
  void IncreaseCoins(float _coins, int count);

 private:
  void StopListening();
  engine::Multicast<WatchVedioType>::Handle listener_ = 0;
};
