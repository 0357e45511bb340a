// The simulated ad network: the order of its reports (which the ads hub relies on), when a
// video is ready, the seeded fill rate and the interstitial round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/SimulatedAdService.h"

namespace {

using engine::SimulatedAdService;

// Drives the simulated ad service in steps of a sixtieth of a second and compares what it reports
// with the expected sequence. The fixture subscribes to the service's events and turns each into a
// line of text in one shared list, so the order across different events can be checked. Reports
// arrive while ticking, so a test that shows, loads or closes something must run some time before
// reading the list. The subscriptions belong to one service object: a test that replaces it has to
// subscribe again if it wants to hear anything.
class SimulatedAds : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  SimulatedAds() {
    // The generator is shared by the whole process, so seeding it here keeps a test's result
    // independent of the tests run before it.
    engine::Random::InitState(99);
    Listen();
  }

  void Init() {
    engine::AdServiceConfig c;
    c.appKey = "0badc0de";
    c.consentGiven = true;
    // Banner is left out on purpose of this set: the last test checks that a kind not asked for
    // stays off.
    c.kinds = engine::AdKinds::Interstitial | engine::AdKinds::RewardedVideo;
    ads->Initialize(c);
  }
  void Run(float seconds) {
    // The small margin keeps rounding in the summed time from adding a tick. For 0.05 s, three
    // ticks bring t to about 0.05, which is past 0.0499, so there is no fourth.
    for (float t = 0; t < seconds - 1e-4f; t += kDt) ads->Tick(kDt);
  }
  // Initialised, with a rewarded video loaded and the load report read.
  void Ready() {
    Init();
    Run(ads->settings().loadSeconds + 0.1f);
    ASSERT_TRUE(ads->IsRewardedVideoReady());
    heard.clear();
  }

  void Listen() {
    // The recorder captures the fixture, not the service, and each subscription below holds its
    // own copy, so it outlives this function and works for whichever service is current.
    auto rec = [this](std::string what) { heard.push_back(std::move(what)); };
    ads->onRewardedVideoLoaded.Add([rec] { rec("video loaded"); });
    ads->onRewardedVideoOpening.Add([rec] { rec("video opening"); });
    ads->onRewardedVideoRewarded.Add([rec](const std::string& p) { rec("video reward " + p); });
    ads->onRewardedVideoClosed.Add(
        [rec](bool r) { rec(r ? "video closed rewarded" : "video closed"); });
    ads->onRewardedVideoClicked.Add([rec] { rec("video clicked"); });
    ads->onRewardedVideoShowFailed.Add([rec](const engine::AdError&) { rec("video show failed"); });
    ads->onInterstitialLoaded.Add([rec] { rec("interstitial loaded"); });
    ads->onInterstitialFailedToLoad.Add(
        [rec](const engine::AdError& e) { rec("interstitial failed to load: " + e.message); });
    ads->onInterstitialOpening.Add([rec] { rec("interstitial opening"); });
    ads->onInterstitialClosed.Add([rec] { rec("interstitial closed"); });
    ads->onInterstitialShowFailed.Add(
        [rec](const engine::AdError&) { rec("interstitial show failed"); });
  }

  // Held by pointer so that a test can swap in a fresh service halfway through.
  std::unique_ptr<SimulatedAdService> ads = std::make_unique<SimulatedAdService>();
  std::vector<std::string> heard;
};

using Seq = std::vector<std::string>;

TEST_F(SimulatedAds, RewardedVideoReportOrder) {
  enum class Player { Watches, ClosesAt5s, ClosesAtTheEnd, ShowFails };
  struct Case {
    const char* name;
    float rewardDelay;
    Player player;
    // The complete expected list, so an extra or repeated report fails the case just as a missing
    // one does.
    Seq reports;
  };
  // A video runs 15 s, and its close is then held for a short while to let a late reward go first.
  // A delay of 0.3 s falls inside that hold and 0.8 s outside it. In the second case the close
  // comes first but still says rewarded, because the video was watched to its end.
  const Case cases[] = {
      {"watched to its end",
       0,
       Player::Watches,
       {"video opening", "video reward DefaultRewardedVideo", "video closed rewarded"}},
      {"closed early", 0, Player::ClosesAt5s, {"video opening", "video closed"}},
      {"a late reward within the hold still comes first",
       0.3f,
       Player::Watches,
       {"video opening", "video reward DefaultRewardedVideo", "video closed rewarded"}},
      {"a reward later than the hold comes after the close",
       0.8f,
       Player::Watches,
       {"video opening", "video closed rewarded", "video reward DefaultRewardedVideo"}},
      {"a close once the video has ended is too late to stop its reward",
       0.3f,
       Player::ClosesAtTheEnd,
       {"video opening", "video reward DefaultRewardedVideo", "video closed rewarded"}},
      {"accepted, then failed to show", 0, Player::ShowFails, {"video show failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads = std::make_unique<SimulatedAdService>();
    heard.clear();
    Listen();
    ads->settings().rewardDelaySeconds = c.rewardDelay;
    Ready();
    // The show call below still returns true with this set; the failure comes later, as a report.
    if (c.player == Player::ShowFails) ads->FailNextShow();
    ASSERT_TRUE(ads->ShowRewardedVideo(std::nullopt, 0, 0, 0));
    EXPECT_TRUE(heard.empty()) << "reports come in Tick, never inside the call";
    if (c.player == Player::ClosesAt5s) {
      // Five seconds into a 15 s video, so no reward has been earned when the player closes it.
      Run(5);
      ads->PlayerClose();
    }
    if (c.player == Player::ClosesAtTheEnd) {
      // Just past the end at 15 s but before the reward due at about 15.3 s, so the close lands
      // while the reward is still pending.
      Run(15.05f);
      ASSERT_TRUE(ads->reachedEnd());
      ads->PlayerClose();
    }
    // Long enough for a whole 15 s video plus the longest reward delay of 0.8 s.
    Run(17);
    std::erase(heard, "video loaded");  // the next video, loading after the close
    EXPECT_EQ(heard, c.reports);
    EXPECT_FALSE(ads->adShowing());
  }
}

TEST_F(SimulatedAds, TheHeldCloseWaitsForTheRewardButNoLonger) {
  ads->settings().rewardDelaySeconds = 0.3f;
  Ready();
  ads->ShowRewardedVideo("Main", 0, 0, 0);
  // At 15.1 s the video is over, but the reward is not due until about 15.3 s. The next 0.3 s
  // passes that point, and the close follows the reward at once.
  Run(15.1f);
  EXPECT_EQ(heard, Seq{"video opening"}) << "the video has ended, its close is held";
  EXPECT_TRUE(ads->adShowing());
  EXPECT_FALSE(ads->IsRewardedVideoReady());
  Run(0.3f);
  EXPECT_EQ(heard, (Seq{"video opening", "video reward Main", "video closed rewarded"}));
}

TEST_F(SimulatedAds, ReadyOnlyWithALoadedVideoTheSettingOnAndNothingShowing) {
  EXPECT_FALSE(ads->IsRewardedVideoReady()) << "not initialised";
  EXPECT_FALSE(ads->ShowRewardedVideo(std::nullopt, 0, 0, 0));
  Init();
  EXPECT_FALSE(ads->IsRewardedVideoReady()) << "still loading";
  Run(1.05f);
  EXPECT_EQ(heard, Seq{"video loaded"});
  EXPECT_TRUE(ads->IsRewardedVideoReady());

  ads->settings().rewardedVideoReady = false;
  EXPECT_FALSE(ads->IsRewardedVideoReady());
  EXPECT_FALSE(ads->ShowRewardedVideo(std::nullopt, 0, 0, 0));
  Run(1);
  EXPECT_EQ(heard, Seq{"video loaded"}) << "a refused show reports nothing";

  // Switching the setting off did not discard the loaded video: it can be shown again straight
  // away, with no tick and no second load report in between.
  ads->settings().rewardedVideoReady = true;
  ASSERT_TRUE(ads->ShowRewardedVideo(std::nullopt, 0, 0, 0));
  EXPECT_FALSE(ads->IsRewardedVideoReady()) << "one video at a time";
  EXPECT_FALSE(ads->ShowRewardedVideo(std::nullopt, 0, 0, 0));
  Run(8);
  EXPECT_NEAR(ads->secondsLeft(), 7, 0.05);
  // Skips the remaining 7 s, so a tenth of a second later the video is already gone.
  ads->PlayerWatch();
  Run(0.1f);
  EXPECT_FALSE(ads->adShowing());
  EXPECT_FALSE(ads->IsRewardedVideoReady()) << "the next video is loading";
  Run(1.05f);
  EXPECT_TRUE(ads->IsRewardedVideoReady());
}

TEST_F(SimulatedAds, FillRateIsDrawnFromTheSeededGeneratorOnlyWhenItCanFail) {
  auto outcomes = [this](std::uint64_t seed) {
    engine::Random::InitState(seed);
    ads = std::make_unique<SimulatedAdService>();
    heard.clear();
    Listen();
    ads->settings().fillRate = 0.5f;
    // The setting stays off so that no rewarded video counts as ready during these runs.
    ads->settings().rewardedVideoReady = false;
    Init();
    for (int i = 0; i < 20; ++i) {
      ads->LoadInterstitial(false);
      Run(1.05f);
      // A filled load has to be shown and closed before the next round, so that the next call
      // starts a new load. The short run afterwards lets the close be processed.
      if (ads->IsInterstitialLoaded()) {
        ads->ShowInterstitial(std::nullopt, 0, 0, 0);
        ads->PlayerClose();
        Run(0.05f);
      }
    }
    Seq loads;
    for (auto& h : heard) {
      // Keeps just the outcomes of interstitial loads, dropping the opening, closing and video
      // reports that share the list.
      if (h.rfind("interstitial loaded", 0) == 0 || h.rfind("interstitial failed", 0) == 0) {
        loads.push_back(h);
      }
    }
    return loads;
  };
  Seq first = outcomes(7);
  EXPECT_EQ(first, outcomes(7)) << "the same seed fills the same loads";
  ASSERT_EQ(first.size(), 20u);
  EXPECT_NE(std::count(first.begin(), first.end(), "interstitial loaded"), 0);
  EXPECT_NE(std::count(first.begin(), first.end(), "interstitial failed to load: no fill"), 0);

  // A network that always (or never) fills leaves the game's random sequence alone.
  for (float rate : {1.0f, 0.0f}) {
    engine::Random::InitState(3);
    ads = std::make_unique<SimulatedAdService>();
    ads->settings().fillRate = rate;
    Init();
    ads->LoadInterstitial(false);
    Run(5);
    // A new generator with the same seed gives the first number of the sequence. If the service
    // had drawn even once, the shared generator would be a step ahead and the two would differ.
    engine::Rng fresh(3);
    EXPECT_EQ(engine::Random::Generator().NextU32(), fresh.NextU32()) << "rate " << rate;
  }
}

TEST_F(SimulatedAds, NoFillKeepsTheVideoLoadingUntilTheNetworkFillsAgain) {
  ads->settings().fillRate = 0;
  Init();
  Run(10);
  EXPECT_FALSE(ads->IsRewardedVideoReady());
  ads->settings().fillRate = 1;
  // No new request is made here: the service keeps trying by itself, so one load time after the
  // network fills again the video is there.
  Run(1.05f);
  EXPECT_TRUE(ads->IsRewardedVideoReady());
}

TEST_F(SimulatedAds, InterstitialLoadShowAndClose) {
  ads->settings().rewardedVideoReady = false;
  // Loading before Init is answered with a failure report on a later tick, not with an exception.
  ads->LoadInterstitial(false);
  Run(0.05f);
  EXPECT_EQ(heard, Seq{"interstitial failed to load: the ad service is not initialised"});
  heard.clear();

  Init();
  ads->LoadInterstitial(false);
  ads->LoadInterstitial(true);  // already loading: still one load
  Run(0.5f);
  EXPECT_FALSE(ads->IsInterstitialLoaded());
  Run(0.55f);
  EXPECT_TRUE(ads->IsInterstitialLoaded());
  ads->ShowInterstitial(std::nullopt, 0, 0, 0);
  EXPECT_FALSE(ads->IsInterstitialLoaded()) << "shown, it is used up";
  EXPECT_EQ(ads->showing(), SimulatedAdService::Showing::Interstitial);
  // An interstitial closes by itself after about 5 s: still up at 4.9 s, gone at 5.1 s.
  Run(4.9f);
  EXPECT_TRUE(ads->adShowing());
  Run(0.2f);
  EXPECT_FALSE(ads->adShowing());
  // A single "interstitial loaded" confirms that the two load calls above shared one load.
  EXPECT_EQ(heard, (Seq{"video loaded", "interstitial loaded", "interstitial opening",
                        "interstitial closed"}));

  heard.clear();
  ads->ShowInterstitial(std::nullopt, 0, 0, 0);  // none loaded
  ads->LoadInterstitial(false);
  Run(1.05f);
  ads->ShowInterstitial(std::nullopt, 0, 0, 0);
  Run(1);
  // Closed by the player after one second, well before it would close by itself, yet the reports
  // are the same.
  ads->PlayerClose();
  Run(0.05f);
  EXPECT_EQ(heard, (Seq{"interstitial show failed", "interstitial loaded", "interstitial opening",
                        "interstitial closed"}));
}

TEST_F(SimulatedAds, InitialiseKeepsWhatTheGamePassed) {
  Init();
  EXPECT_EQ(ads->config().appKey, "0badc0de");
  EXPECT_TRUE(ads->config().consentGiven);
  EXPECT_TRUE(engine::HasKind(ads->config().kinds, engine::AdKinds::RewardedVideo));
  EXPECT_FALSE(engine::HasKind(ads->config().kinds, engine::AdKinds::Banner));
  EXPECT_EQ(ads->initializeCount(), 1);
}

}  // namespace
