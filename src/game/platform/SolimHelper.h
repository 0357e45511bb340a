// The one place through which the game reaches its ad and analytics services. It initialises
// both at start-up, subscribes to the ad service's reports, shows interstitials and rewarded
// videos, remembers which reward the last video was started for and, once a video has been
// watched to its reward, hands that reward to every listener of WatchVedioCallBack at the
// video's close. It counts the ads shown in the save store and reports milestones through an
// analytics hook. It also holds the requests that go out to the native plugin (SDKFactory) and,
// as a scene component, the handlers of the messages the plugin sends back.
//
// The state and nearly all operations are static: one hub per process. Every report of the ad
// service arrives on the main thread between frames, so nothing here takes a lock.
//
// Subscribing once. The reports are subscribed once per ad service: a scene load puts the
// statics (isRegistered included) back to their start values, but the ad service outlives
// scene loads, and our subscriptions are made under the owner name kAdSubscriber. Registering
// again with a service that already carries them only sets isRegistered again, so a second
// start-up never subscribes twice and a close still broadcasts once. A new ad service (a new
// game session, each test) gets subscribed afresh.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Multicast.h"
#include "engine/platform/AdService.h"
#include "engine/platform/NativeMessageReceiver.h"
#include "game/platform/WatchVedioType.h"

// The reward broadcast: each listener hears the type of the video that earned a reward.
using WatchVedioCallBackEvent = engine::Multicast<WatchVedioType>;

class SolimHelper : public engine::Component, public engine::NativeMessageReceiver {
 public:
  // The owner name of the hub's ad-report subscriptions.
  static constexpr const char* kAdSubscriber = "SolimHelper";

  // The scene component that carries the hub; set when it is first active.
  static SolimHelper* Instance;
  // The reward of the rewarded video started last; never reset by the hub.
  static WatchVedioType watchVedioType;
  // The reward listeners, called in subscription order at the close of a rewarded video.
  static WatchVedioCallBackEvent WatchVedioCallBack;
  // The ad service has reported a reward since its last close report.
  static bool IsRewardBased;
  static bool isRegistered;
  // Interstitials shown and rewarded videos started, as last written to the save store.
  static std::int32_t PopAdCount;
  static std::int32_t VedioPopAdCount;
  // Parameters of the last ad-count milestone and of the last play-time milestone.
  static std::map<std::string, std::string> keyValuePairs;
  static std::map<std::string, std::string> keyValuePairs1;
  // Play time counted by the play-time tick, and frame time gathered towards the next second.
  static float GameTime;
  static float timer;

  SolimHelper();
  void Start() override;
  void OnDestroy() override;

  // Start-up, first and second step.
  static void RegisterAdEvents();
  static void Solim_InitGameInitSDK();

  // Rewarded videos.
  static bool Solim_IsRewardedVideoReady();
  static bool Solim_PlayVideoAD(WatchVedioType type);
  static void Solim_GetVideoAD();

  // Interstitials.
  static void Solim_PopAD();
  static void Solim_GetPopAD();

  // Analytics hooks and ad counting.
  static void Solim_EventStatistics(std::string_view eventName);
  static void Solim_AFEventCounts(bool IsVp);
  static void Solim_AFEventStatistics(std::string_view eventId,
                                      const std::map<std::string, std::string>& keyValuePairs);
  static void Solim_EventStatisticsTimer();

  // Requests to the native plugin.
  static void Solim_GetGameType();
  static void Solim_BannerAD();
  static void Solim_CloseBannerAD();
  static void Solim_ExitApp();
  static void Solim_ShareCircle(std::optional<std::string> strParam);

  // Messages from the native plugin, by the names the plugin sends.
  void Solim_InitGameInitSDKCallBack(std::string_view str);
  void Solim_GetGameTypeCallBack(std::string_view str);
  void Solim_GetVideoADCallBack(std::string_view str);
  void Solim_ExitAppCallBack(std::string_view str);
  void Solim_ShareCircleCallBack(std::string_view str);

  static bool Solim_IsNetWork();
  static engine::Coroutine WaitForTime(float fSleep);

  // Ad-service report handlers.
  static void BannerOnAdLoaded();
  static void BannerOnAdFailedToLoad(const engine::AdError& error);
  static void BannerOnAdOpening();
  static void BannerOnAdClosed();
  static void BannerOnAdClick();
  static void BannerOnAdLeavingApplication();
  static void InterstitialOnAdLoaded();
  static void InterstitialOnAdFailedToLoad(const engine::AdError& error);
  static void InterstitialOnAdOpening();
  static void InterstitialOnAdClosed();
  static void InterstitialOnAdClick();
  static void RewardVideoOnAdLoaded();
  static void RewardVideoOnAdClosed(bool hasReward);
  static void RewardVideoOnAdOpening();
  static void RewardVideoOnAdRewarded(const std::string& placement);
  static void RewardVideoOnAdClick();

 private:
  static void RestoreAudio();
};
