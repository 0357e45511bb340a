// The ads hub: when a reward is broadcast and with which type, the audio around a video,
// subscribing once, start-up, the report handlers' lines and the interstitial round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.h"
#include "engine/core/Services.h"
#include "game/platform/SolimHelper.h"

namespace {

using testsupport::HubFixture;
using T = WatchVedioType;

// Plays the ad service's part by hand and checks what the hub makes of it. Solim_PlayVideoAD asks
// for a video and, when it starts, stores the type, counts it and mutes the audio. A reward report
// is remembered and brings the audio back by the setting; the close report then sends the stored
// type to the listeners and uses the reward up. Type, reward flag and listeners are static, so
// they outlive a single video and the order of reports decides the result.
class SolimHelperTest : public HubFixture {};

// One step of what happens to a rewarded video.
struct Step {
  // The type is read for the two Play kinds only; Reward and Close leave it at None.
  enum Kind { Play, PlayRefused, Reward, Close } kind;
  T type = T::None;
};
Step Play(T t) {
  return {Step::Play, t};
}
Step Refused(T t) {
  return {Step::PlayRefused, t};
}
const Step kReward{Step::Reward};
const Step kClose{Step::Close};

TEST_F(SolimHelperTest, BroadcastRulesOverReportSequences) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<T> broadcasts;
  };
  // Two remembered values explain the rows: the last started type and whether a reward is owed. In
  // the late reward row the reward arrives while the type is still MinuteReward, the next play
  // changes the type to SpeedReward, and the close pays SpeedReward. In the refused row the type
  // stays MinuteReward, so it is paid twice.
  const Case cases[] = {
      {"the reward comes at the close", {Play(T::SpeedReward), kReward, kClose}, {T::SpeedReward}},
      {"never at the reward report", {Play(T::SpeedReward), kReward}, {}},
      {"closed without a reward: nothing", {Play(T::UFOReward), kClose}, {}},
      {"unrewarded then rewarded: one broadcast of the second type",
       {Play(T::MinuteReward), kClose, Play(T::ThreReward), kReward, kClose},
       {T::ThreReward}},
      {"a reward after its close is paid at the next close, with the later type",
       {Play(T::MinuteReward), kClose, kReward, Play(T::SpeedReward), kClose},
       {T::SpeedReward}},
      {"one reward, one broadcast, however many closes",
       {Play(T::OfflineReward), kReward, kClose, kClose},
       {T::OfflineReward}},
      {"a video that did not start keeps the type of the last one",
       {Play(T::MinuteReward), kReward, kClose, Refused(T::SpeedReward), kReward, kClose},
       {T::MinuteReward, T::MinuteReward}},
      {"accepted and then failed to show: nothing", {Play(T::UFOReward)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    broadcasts.clear();
    // The second case ends with a reward still owed; without this reset the next one would
    // broadcast UFOReward at its close. The type needs no reset, since each case starts with a
    // Play that sets it.
    SolimHelper::IsRewardBased = false;
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::Play:
        case Step::PlayRefused: {
          ads.videoStarts = s.kind == Step::Play;
          std::size_t before = broadcasts.size();
          EXPECT_EQ(SolimHelper::Solim_PlayVideoAD(s.type), ads.videoStarts);
          EXPECT_EQ(broadcasts.size(), before) << "never during Solim_PlayVideoAD";
          break;
        }
        case Step::Reward:
          ads.onRewardedVideoRewarded.Raise("DefaultRewardedVideo");
          break;
        case Step::Close:
          // The argument is true even in the rows without a reward, and these expect no broadcast:
          // the hub goes by the reward report, not by this value.
          ads.onRewardedVideoClosed.Raise(true);
          break;
      }
    }
    EXPECT_EQ(broadcasts, c.broadcasts);
  }
}

TEST_F(SolimHelperTest, PlayingAVideoMutesRecordsAndCountsOnlyWhenItStarts) {
  ads.videoStarts = false;
  EXPECT_FALSE(SolimHelper::Solim_PlayVideoAD(T::UFOReward));
  EXPECT_TRUE(audioOn());
  EXPECT_EQ(SolimHelper::watchVedioType, T::None);
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(store.GetInt("Event_VedioPopAdCount", -1), -1) << "not counted";
  EXPECT_EQ(ads.asked.back(), "ShowRewardedVideo (none) 000");

  ads.videoStarts = true;
  EXPECT_TRUE(SolimHelper::Solim_PlayVideoAD(T::UFOReward));
  EXPECT_FALSE(audioOn());
  EXPECT_EQ(SolimHelper::watchVedioType, T::UFOReward);
  EXPECT_EQ(store.GetInt("Event_VedioPopAdCount", 0), 1);
  EXPECT_EQ(SolimHelper::VedioPopAdCount, 1);
  // The request is logged on both tries, the count only for the one that started.
  EXPECT_EQ(DebugCount("vok show rewardedVideo"), 2);
  EXPECT_EQ(DebugCount("视频计数:1"), 1);

  // A show that fails after it was accepted: no report the hub hears, so it stays muted.
  ads.onRewardedVideoShowFailed.Raise(engine::AdError{1, "gone"});
  EXPECT_FALSE(audioOn());
}

TEST_F(SolimHelperTest, AudioAfterAVideoFollowsTheSoundSetting) {
  struct Case {
    const char* setting;
    bool rewarded;
    bool audioAfter;
  };
  for (const Case& c : {Case{"on", true, true}, Case{"on", false, true}, Case{"off", true, false},
                        Case{"off", false, false}}) {
    SCOPED_TRACE(std::string(c.setting) + (c.rewarded ? " rewarded" : " not rewarded"));
    store.SetString("IsAudioOnOff", c.setting);
    // Init applies the changed setting to the source. In the off cases the audio is therefore
    // silent before the video too, and the end of the video must not switch it on.
    audio->Init();
    ASSERT_TRUE(SolimHelper::Solim_PlayVideoAD(T::MinuteReward));
    EXPECT_FALSE(audioOn());
    if (c.rewarded) {
      ads.onRewardedVideoRewarded.Raise("p");
      EXPECT_EQ(audioOn(), c.audioAfter) << "restored at the reward report already";
    }
    ads.onRewardedVideoClosed.Raise(c.rewarded);
    EXPECT_EQ(audioOn(), c.audioAfter);
  }
}

TEST_F(SolimHelperTest, TwoListenersOfOneTypeBothHearOneBroadcastInSubscriptionOrder) {
  std::vector<std::string> heard;
  auto five = SolimHelper::WatchVedioCallBack.Add([&](T t) {
    if (t == T::MinuteReward) heard.push_back("5 min");
  });
  SolimHelper::WatchVedioCallBack.Add([&](T t) {
    if (t == T::MinuteReward) heard.push_back("15 min");
  });
  SolimHelper::Solim_PlayVideoAD(T::MinuteReward);
  ads.onRewardedVideoRewarded.Raise("p");
  ads.onRewardedVideoClosed.Raise(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"5 min", "15 min"}));

  // The result of Add names one subscription, so removing it leaves the other listener of the same
  // type in place: the second round adds one "15 min" and no "5 min".
  EXPECT_TRUE(SolimHelper::WatchVedioCallBack.Remove(five));
  EXPECT_FALSE(SolimHelper::WatchVedioCallBack.Remove(five)) << "removed twice: no change";
  SolimHelper::Solim_PlayVideoAD(T::MinuteReward);
  ads.onRewardedVideoRewarded.Raise("p");
  ads.onRewardedVideoClosed.Raise(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"5 min", "15 min", "15 min"}));
}

TEST_F(SolimHelperTest, RegisteringAgainSubscribesOnceEvenAfterAStaticReset) {
  SolimHelper::RegisterAdEvents();
  EXPECT_EQ(ads.onRewardedVideoClosed.Count(), 1u);
  // A scene load: every static goes back, isRegistered too, but the ad service is the same.
  scene.reset();  // the old scene goes first, as a real scene load does
  scene = std::make_unique<engine::Scene>();
  EXPECT_FALSE(SolimHelper::isRegistered);
  broadcasts.clear();
  BuildHubScene();
  EXPECT_TRUE(SolimHelper::isRegistered);
  EXPECT_EQ(DebugCount("Init Start"), 1);
  // isRegistered is false again after the reset and cannot stop a second subscription here; the
  // counts of 1 show that registering does not add to handlers the ad service already has.
  EXPECT_EQ(ads.onRewardedVideoClosed.Count(), 1u);
  EXPECT_EQ(ads.onBannerLoaded.Count(), 1u);
  EXPECT_EQ(ads.onRewardedVideoRewarded.Count(), 1u);

  SolimHelper::Solim_PlayVideoAD(T::SpeedReward);
  ads.onRewardedVideoRewarded.Raise("p");
  ads.onRewardedVideoClosed.Raise(true);
  // BuildHubScene adds a recording listener each time, so a single entry also shows that the
  // earlier listener went with the static reset.
  EXPECT_EQ(broadcasts, std::vector<T>{T::SpeedReward}) << "one close, one broadcast";
}

TEST_F(SolimHelperTest, StartUpInitialisesAnalyticsThenAdsThenAsksForAnInterstitial) {
  SolimHelper::Solim_InitGameInitSDK();
  EXPECT_EQ(analytics.calls(),
            (std::vector<std::string>{"debug mode on", "initialise", "start tracking"}));
  EXPECT_EQ(ads.asked, (std::vector<std::string>{"Initialize", "LoadInterstitial"}));
  const std::string& key = ads.config.appKey;
  EXPECT_EQ(key.size(), 8u);
  // npos means that no character lies outside the set, so the key is eight lowercase hex digits.
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
  EXPECT_TRUE(ads.config.consentGiven);
  EXPECT_EQ(ads.config.kinds, engine::AdKinds::Interstitial | engine::AdKinds::RewardedVideo);
  for (const auto& id : ads.config.secondaryIds) EXPECT_EQ(id, "");
  EXPECT_EQ(traces.Texts("trace"), (std::vector<std::string>{"------------Solim_InitGameInitSDK()",
                                                             "----------Solim_GetPopAD()"}));
  // No guard: a second start-up initialises both again.
  SolimHelper::Solim_InitGameInitSDK();
  EXPECT_EQ(analytics.calls().size(), 6u);
}

TEST_F(SolimHelperTest, EveryReportHandlerWritesItsLine) {
  // Registering has already logged "Init Start", which would otherwise stand before the first
  // expected line.
  engine::Debug::Clear();
  engine::AdError err{3, "no fill"};
  ads.onBannerLoaded.Raise();
  ads.onBannerFailedToLoad.Raise(err);
  ads.onBannerOpening.Raise();
  ads.onBannerClosed.Raise();
  ads.onBannerClicked.Raise();
  ads.onBannerLeavingApplication.Raise();
  ads.onInterstitialLoaded.Raise();
  ads.onInterstitialFailedToLoad.Raise(err);
  ads.onInterstitialOpening.Raise();
  ads.onInterstitialClosed.Raise();
  ads.onInterstitialClicked.Raise();
  ads.onRewardedVideoLoaded.Raise();
  ads.onRewardedVideoOpening.Raise();
  ads.onRewardedVideoRewarded.Raise("p");
  ads.onRewardedVideoClosed.Raise(true);
  ads.onRewardedVideoClicked.Raise();
  EXPECT_EQ(
      DebugLines(),
      (std::vector<std::string>{
          "CP:BannerOnAdLoaded", "CP:BannerOnAdFailedToLoad", "CP:BannerOnAdOpening",
          "CP:BannerOnAdClosed", "CP:BannerOnAdClick", "CP:BannerOnAdLeavingApplication",
          "CP:InterstitialOnAdLoaded", "CP:InterstitialOnAdFailedToLoad",
          "CP:InterstitialOnAdOpening", "CP:InterstitialOnAdClosed", "CP:InterstitialOnAdClick",
          "CP:RewardVideoOnAdLoaded", "CP:RewardVideoOnAdOpening", "CP:RewardVideoOnAdRewarded",
          "CP:RewardVideoOnAdClosed", "CP:RewardVideoOnAdClick"}));
  // Both a failed load and a close were raised, yet there is one request, and it comes without the
  // retry mark.
  EXPECT_EQ(ads.asked, std::vector<std::string>{"LoadInterstitial"})
      << "a closed interstitial asks for the next; a failed load does not retry";
}

TEST_F(SolimHelperTest, AnInterstitialIsShownAndCountedOnlyWhenLoaded) {
  SolimHelper::Solim_PopAD();
  // An interstitial that is not ready is requested for a later call; this call shows and counts
  // nothing.
  EXPECT_EQ(ads.asked, (std::vector<std::string>{"IsInterstitialLoaded", "LoadInterstitial"}));
  EXPECT_EQ(store.GetInt("Event_PopAdCount", -1), -1);

  ads.asked.clear();
  ads.interstitialLoaded = true;
  SolimHelper::Solim_PopAD();
  // Showing does not load the next one: that waits for the close report.
  EXPECT_EQ(ads.asked,
            (std::vector<std::string>{"IsInterstitialLoaded", "ShowInterstitial (none) 000"}));
  EXPECT_EQ(store.GetInt("Event_PopAdCount", 0), 1);
  EXPECT_EQ(SolimHelper::PopAdCount, 1);
  EXPECT_EQ(DebugCount("插屏计数:1"), 1);
}

}  // namespace
