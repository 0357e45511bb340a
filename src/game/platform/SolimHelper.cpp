// The ads and analytics hub: start-up, rewarded videos and their broadcast, interstitials, ad
// counting, the analytics hooks, the native plugin requests and replies.
#include "game/platform/SolimHelper.h"

#include <charconv>
#include <limits>
#include <string>

#include "AdServiceKey.h"  // generated from the TYCOON_AD_APP_KEY build setting
#include "engine/core/Debug.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Time.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PlatformServices.h"
#include "game/frame/SaveKeys.h"
#include "game/platform/PlatformTrace.h"
#include "game/platform/SDKFactory.h"
#include "game/presentation/AudioController.h"

namespace {
constexpr bool IsAppKey(const char* key) {
  int n = 0;
  for (; key[n]; ++n) {
    char c = key[n];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return n == 8;
}
// The build checks the key too; this keeps a hand-edited generated header honest.
static_assert(IsAppKey(kAdServiceAppKey),
              "the ad service key must be 8 lowercase hexadecimal characters");

// A float the way the platform writes one by default: the shortest text that reads back.
std::string FloatText(float v) {
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

// The ad-count milestones; every other count, and every count above 9, reports nothing.
bool IsAdMilestone(int count) {
  return count == 3 || count == 5 || count == 7 || count == 9;
}

// The play-time milestones: an odd number of whole minutes from 3 to 23.
bool IsPlayTimeMilestone(int minutes) {
  return minutes >= 3 && minutes <= 23 && minutes % 2 == 1;
}

void RecordHookCall(std::string_view eventId, const std::map<std::string, std::string>& params) {
  std::string line(eventId);
  const char* sep = " ";
  for (const auto& [k, v] : params) {
    line += sep + k + "=" + v;
    sep = ", ";
  }
  PlatformRecord("af-event", line);
}
}  // namespace

SolimHelper* SolimHelper::Instance = nullptr;
WatchVedioType SolimHelper::watchVedioType = WatchVedioType::None;
WatchVedioCallBackEvent SolimHelper::WatchVedioCallBack;
bool SolimHelper::IsRewardBased = false;
bool SolimHelper::isRegistered = false;
std::int32_t SolimHelper::PopAdCount = 0;
std::int32_t SolimHelper::VedioPopAdCount = 0;
std::map<std::string, std::string> SolimHelper::keyValuePairs;
std::map<std::string, std::string> SolimHelper::keyValuePairs1;
float SolimHelper::GameTime = 0;
float SolimHelper::timer = 0;

// isRegistered goes back with the rest; RegisterAdEvents finds its subscriptions on the ad
// service itself, which outlives scene loads (see the header).
ENGINE_STATIC_RESET(SolimHelper_statics, [] {
  SolimHelper::Instance = nullptr;
  SolimHelper::watchVedioType = WatchVedioType::None;
  SolimHelper::WatchVedioCallBack.Clear();
  SolimHelper::IsRewardBased = false;
  SolimHelper::isRegistered = false;
  SolimHelper::PopAdCount = 0;
  SolimHelper::VedioPopAdCount = 0;
  SolimHelper::keyValuePairs.clear();
  SolimHelper::keyValuePairs1.clear();
  SolimHelper::GameTime = 0;
  SolimHelper::timer = 0;
});

SolimHelper::SolimHelper() {
  // The plugin's replies, by the names it sends.
  RegisterMessage("Solim_InitGameInitSDKCallBack",
                  [this](std::string_view s) { Solim_InitGameInitSDKCallBack(s); });
  RegisterMessage("Solim_GetGameTypeCallBack",
                  [this](std::string_view s) { Solim_GetGameTypeCallBack(s); });
  RegisterMessage("Solim_GetVideoADCallBack",
                  [this](std::string_view s) { Solim_GetVideoADCallBack(s); });
  RegisterMessage("Solim_ExitAppCallBack",
                  [this](std::string_view s) { Solim_ExitAppCallBack(s); });
  RegisterMessage("Solim_ShareCircleCallBack",
                  [this](std::string_view s) { Solim_ShareCircleCallBack(s); });
}

void SolimHelper::Start() {
  Instance = this;
}

void SolimHelper::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// ------------------------------------------------------------------------------ start-up

void SolimHelper::RegisterAdEvents() {
  if (isRegistered) return;
  engine::AdService& ads = engine::PlatformServices::Ads();
  isRegistered = true;
  if (ads.HasSubscriber(kAdSubscriber)) return;  // a scene load again, same ad service
  engine::Debug::Log("Init Start");
  ads.onBannerLoaded.Add(kAdSubscriber, &BannerOnAdLoaded);
  ads.onBannerFailedToLoad.Add(kAdSubscriber, &BannerOnAdFailedToLoad);
  ads.onBannerOpening.Add(kAdSubscriber, &BannerOnAdOpening);
  ads.onBannerClosed.Add(kAdSubscriber, &BannerOnAdClosed);
  ads.onBannerClicked.Add(kAdSubscriber, &BannerOnAdClick);
  ads.onBannerLeavingApplication.Add(kAdSubscriber, &BannerOnAdLeavingApplication);
  ads.onInterstitialLoaded.Add(kAdSubscriber, &InterstitialOnAdLoaded);
  ads.onInterstitialFailedToLoad.Add(kAdSubscriber, &InterstitialOnAdFailedToLoad);
  ads.onInterstitialOpening.Add(kAdSubscriber, &InterstitialOnAdOpening);
  ads.onInterstitialClosed.Add(kAdSubscriber, &InterstitialOnAdClosed);
  ads.onInterstitialClicked.Add(kAdSubscriber, &InterstitialOnAdClick);
  ads.onRewardedVideoLoaded.Add(kAdSubscriber, &RewardVideoOnAdLoaded);
  ads.onRewardedVideoClosed.Add(kAdSubscriber, &RewardVideoOnAdClosed);
  ads.onRewardedVideoOpening.Add(kAdSubscriber, &RewardVideoOnAdOpening);
  ads.onRewardedVideoRewarded.Add(kAdSubscriber, &RewardVideoOnAdRewarded);
  ads.onRewardedVideoClicked.Add(kAdSubscriber, &RewardVideoOnAdClick);
  // Show failures are not subscribed: a video that fails to show changes nothing here.
}

void SolimHelper::Solim_InitGameInitSDK() {
  PlatformTrace("------------Solim_InitGameInitSDK()");
  engine::AnalyticsService& analytics = engine::PlatformServices::Analytics();
  analytics.SetDebugMode(true);
  analytics.Initialize();
  analytics.StartTracking();

  engine::AdServiceConfig config;
  config.appKey = kAdServiceAppKey;
  config.consentGiven = true;
  config.kinds = engine::AdKinds::Interstitial | engine::AdKinds::RewardedVideo;
  config.secondaryIds = {"", "", ""};
  engine::PlatformServices::Ads().Initialize(config);

  Solim_GetPopAD();
}

// ------------------------------------------------------------------------ rewarded videos

bool SolimHelper::Solim_IsRewardedVideoReady() {
  return engine::PlatformServices::Ads().IsRewardedVideoReady();
}

bool SolimHelper::Solim_PlayVideoAD(WatchVedioType type) {
  engine::Debug::Log("vok show rewardedVideo");
  if (!engine::PlatformServices::Ads().ShowRewardedVideo(std::nullopt, 0, 0, 0)) {
    // Nothing shown: the recorded type, the audio and the counters stay as they were.
    return false;
  }
  // A headless scene may have no audio to mute.
  if (AudioController::Instances) AudioController::Instances->CloseAudio();
  watchVedioType = type;
  Solim_AFEventCounts(false);
  return true;
}

void SolimHelper::Solim_GetVideoAD() {
  // The ad service keeps a rewarded video loaded by itself; this is only the hook for it.
  PlatformTrace("----------Solim_GetVideoAD():");
}

// -------------------------------------------------------------------------- interstitials

void SolimHelper::Solim_PopAD() {
  PlatformTrace("----------Solim_PopAD()");
  engine::AdService& ads = engine::PlatformServices::Ads();
  if (ads.IsInterstitialLoaded()) {
    ads.ShowInterstitial(std::nullopt, 0, 0, 0);
    Solim_AFEventCounts(true);
  } else {
    Solim_GetPopAD();
  }
}

void SolimHelper::Solim_GetPopAD() {
  PlatformTrace("----------Solim_GetPopAD()");
  engine::PlatformServices::Ads().LoadInterstitial(false);
}

// ---------------------------------------------------------------- analytics and counting

void SolimHelper::Solim_EventStatistics(std::string_view eventName) {
  PlatformTrace("----------Solim_EventStatistics():" + std::string(eventName));
  PlatformRecord("event", eventName);
}

void SolimHelper::Solim_AFEventCounts(bool IsVp) {
  keyValuePairs.clear();
  const char* key = IsVp ? SaveKeys::Event_PopAdCount : SaveKeys::Event_VedioPopAdCount;
  engine::SaveStore& store = engine::Services::Save();
  // The saved count is the truth: it grows for the life of the installation, across restarts.
  // A hand-edited save may hold the largest count already: it stays there instead of wrapping.
  const int saved = store.GetInt(key, 0);
  const int count = saved < std::numeric_limits<int>::max() ? saved + 1 : saved;
  (IsVp ? PopAdCount : VedioPopAdCount) = count;
  store.SetInt(key, count);
  const std::string n = std::to_string(count);
  engine::Debug::Log((IsVp ? "插屏计数:" : "视频计数:") + n);
  if (!IsAdMilestone(count)) return;
  // Interstitial milestones follow the pattern the count-3 one sets: "interstitial_ad_" + N
  // with "用户看" + N + "个插屏", the 9th included.
  if (IsVp) {
    keyValuePairs["用户看" + n + "个插屏"] = n;
    Solim_AFEventStatistics("interstitial_ad_" + n, keyValuePairs);
  } else {
    keyValuePairs["用户看" + n + "个激励视频"] = n;
    Solim_AFEventStatistics("reward_ad_" + n, keyValuePairs);
  }
}

void SolimHelper::Solim_AFEventStatistics(std::string_view eventId,
                                          const std::map<std::string, std::string>& pairs) {
  // The attribution hook: a trace, and nothing reaches a service.
  PlatformTrace("----------Solim_AFEventStatistics():" + std::string(eventId));
  RecordHookCall(eventId, pairs);
}

void SolimHelper::Solim_EventStatisticsTimer() {
  const int minutes = static_cast<int>(GameTime / 60);  // from before this call
  timer += engine::Time::deltaTime();
  if (timer < 1) return;
  timer = 0;
  GameTime += 1;
  engine::Services::Save().SetFloat(SaveKeys::EventStatistics_Timer, static_cast<float>(minutes));
  if (!IsPlayTimeMilestone(minutes)) return;
  keyValuePairs1.clear();
  const std::string m = std::to_string(minutes);
  keyValuePairs1["用户时长" + m + "分钟"] = "usetime_" + m;
  Solim_AFEventStatistics("usetime_" + m, keyValuePairs1);
}

// -------------------------------------------------------------------------- native plugin

void SolimHelper::Solim_GetGameType() {
  PlatformTrace("------------Solim_GetGameType():");
  SDKFactory::Instance()->GetFunction(SDKFactory::SDKTYPE::GAMETYPE);
}

void SolimHelper::Solim_BannerAD() {
  PlatformTrace("----------Solim_BannerAD():");
  SDKFactory::Instance()->GetFunction(SDKFactory::SDKTYPE::BANNERAD);
}

void SolimHelper::Solim_CloseBannerAD() {
  PlatformTrace("----------Solim_CloseBannerAD():");
  SDKFactory::Instance()->GetFunction(SDKFactory::SDKTYPE::CLOSEBANNERAD);
}

void SolimHelper::Solim_ExitApp() {
  PlatformTrace("----------Solim_ExitApp():");
  SDKFactory::Instance()->GetFunction(SDKFactory::SDKTYPE::EXITAPP);
}

void SolimHelper::Solim_ShareCircle(std::optional<std::string> strParam) {
  PlatformTrace("----------Solim_ShareCircle():" + strParam.value_or(""));
  SDKFactory::Instance()->GetFunction(SDKFactory::SDKTYPE::SHARECIRCLE, std::move(strParam));
}

void SolimHelper::Solim_InitGameInitSDKCallBack(std::string_view str) {
  PlatformTrace("------------Solim_InitGameInitSDKCallBack():" + std::string(str));
}

void SolimHelper::Solim_GetGameTypeCallBack(std::string_view str) {
  PlatformTrace("------------Solim_GetGameTypeCallBack():" + std::string(str));
}

void SolimHelper::Solim_GetVideoADCallBack(std::string_view str) {
  PlatformTrace("----------Solim_GetVideoADCallBack():" + std::string(str));
}

void SolimHelper::Solim_ExitAppCallBack(std::string_view str) {
  PlatformTrace("---------Solim_ExitAppCallBack()" + std::string(str));
  engine::Application::Quit();
}

void SolimHelper::Solim_ShareCircleCallBack(std::string_view str) {
  PlatformTrace("----------Solim_ShareCircleCallBack():" + std::string(str));
}

// ---------------------------------------------------------------------------------- other

bool SolimHelper::Solim_IsNetWork() {
  // Only Wi-Fi or cable counts: the carrier's data network is not for big downloads.
  const bool lan = engine::PlatformServices::InternetReachability() ==
                   engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  PlatformTrace(lan ? "---------Solim_IsNetWork():true" : "---------Solim_IsNetWork():false");
  return lan;
}

engine::Coroutine SolimHelper::WaitForTime(float fSleep) {
  PlatformTrace("------------WaitForTime():" + FloatText(fSleep));
  co_await engine::WaitForSeconds{fSleep};
}

// ---------------------------------------------------------------------- ad-service reports

void SolimHelper::BannerOnAdLoaded() {
  engine::Debug::Log("CP:BannerOnAdLoaded");
}
void SolimHelper::BannerOnAdFailedToLoad(const engine::AdError&) {
  engine::Debug::Log("CP:BannerOnAdFailedToLoad");
}
void SolimHelper::BannerOnAdOpening() {
  engine::Debug::Log("CP:BannerOnAdOpening");
}
void SolimHelper::BannerOnAdClosed() {
  engine::Debug::Log("CP:BannerOnAdClosed");
}
void SolimHelper::BannerOnAdClick() {
  engine::Debug::Log("CP:BannerOnAdClick");
}
void SolimHelper::BannerOnAdLeavingApplication() {
  engine::Debug::Log("CP:BannerOnAdLeavingApplication");
}

void SolimHelper::InterstitialOnAdLoaded() {
  engine::Debug::Log("CP:InterstitialOnAdLoaded");
}
void SolimHelper::InterstitialOnAdFailedToLoad(const engine::AdError&) {
  // No timed retry: the next Solim_PopAD or interstitial close asks again.
  engine::Debug::Log("CP:InterstitialOnAdFailedToLoad");
}
void SolimHelper::InterstitialOnAdOpening() {
  engine::Debug::Log("CP:InterstitialOnAdOpening");
}
void SolimHelper::InterstitialOnAdClosed() {
  engine::Debug::Log("CP:InterstitialOnAdClosed");
  // One interstitial is kept loading from start-up on.
  Solim_GetPopAD();
}
void SolimHelper::InterstitialOnAdClick() {
  engine::Debug::Log("CP:InterstitialOnAdClick");
}

void SolimHelper::RewardVideoOnAdLoaded() {
  engine::Debug::Log("CP:RewardVideoOnAdLoaded");
}
void SolimHelper::RewardVideoOnAdOpening() {
  engine::Debug::Log("CP:RewardVideoOnAdOpening");
}
void SolimHelper::RewardVideoOnAdClick() {
  engine::Debug::Log("CP:RewardVideoOnAdClick");
}

void SolimHelper::RewardVideoOnAdRewarded(const std::string&) {
  engine::Debug::Log("CP:RewardVideoOnAdRewarded");
  IsRewardBased = true;
  RestoreAudio();
}

void SolimHelper::RewardVideoOnAdClosed(bool /*hasReward*/) {
  // The network's flag is not trusted: only a reward report earns the broadcast. A reward that
  // came after its own close stays set and is paid at the next close, with that video's type.
  engine::Debug::Log("CP:RewardVideoOnAdClosed");
  RestoreAudio();
  if (!IsRewardBased) return;
  IsRewardBased = false;
  PlatformRecord("broadcast",
                 std::string("WatchVedioCallBack ") + WatchVedioTypeName(watchVedioType));
  WatchVedioCallBack.Raise(watchVedioType);
}

void SolimHelper::RestoreAudio() {
  // The player's sound setting decides, the same rule as at start: "off" keeps it off.
  if (AudioController::Instances) AudioController::Instances->Init();
}
