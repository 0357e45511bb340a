// Ad counting and its milestones, counts that go on across restarts of the game, and the
// play-time tick.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "engine/platform/SimulatedAdService.h"
#include "engine/platform/TraceRecorder.h"
#include "game/platform/SolimHelper.h"
#include "support/GameFixture.h"

namespace {

// Counts shown ads and play time through the hub's static methods, first on a bare scene with its
// own store and then on a full game session with simulated ads. Starting an ad raises a counter in
// the save store and a cached copy in a static field; certain counts also send an event. The
// reward is a separate step, broadcast after a video has been watched to its end. Restarts reset
// the cached field while the store carries on, so the next count has to begin from the saved
// number.
class AdCounting : public testsupport::HubFixture {};

TEST_F(AdCounting, MilestonesAtThreeFiveSevenAndNineOnly) {
  struct Kind {
    bool isVp;
    const char* key;
    // A plain function pointer is enough because the lambdas below capture nothing.
    std::string (*milestone)(int);
    const char* countLine;
  };
  // The flag picks the counter: false counts rewarded videos, true counts interstitials. Each has
  // its own key, event name and log line.
  const Kind kinds[] = {
      {false, "Event_VedioPopAdCount",
       [](int n) {
         auto s = std::to_string(n);
         return "reward_ad_" + s + " 用户看" + s + "个激励视频=" + s;
       },
       "视频计数:"},
      {true, "Event_PopAdCount",
       [](int n) {
         auto s = std::to_string(n);
         return "interstitial_ad_" + s + " 用户看" + s + "个插屏=" + s;
       },
       "插屏计数:"},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.key);
    // The recorder is shared by both kinds, so it is emptied to compare each kind with its own
    // events alone.
    traces.Clear();
    std::vector<std::string> expected;
    // Going on to 12 shows that the milestones are a fixed set and not simply the odd numbers: 1
    // and 11 report nothing.
    for (int n = 1; n <= 12; ++n) {
      SolimHelper::Solim_AFEventCounts(k.isVp);
      EXPECT_EQ(store.GetInt(k.key, 0), n);
      EXPECT_EQ(DebugCount(k.countLine + std::to_string(n)), 1);
      if (n == 3 || n == 5 || n == 7 || n == 9) {
        expected.push_back(k.milestone(n));
        // The pair sent with the event can still be read until the next count clears it.
        EXPECT_EQ(SolimHelper::keyValuePairs.size(), 1u);
      } else {
        EXPECT_TRUE(SolimHelper::keyValuePairs.empty()) << "cleared at every count, " << n;
      }
    }
    EXPECT_EQ(traces.Texts("af-event"), expected);
  }
  EXPECT_EQ(store.GetInt("Event_VedioPopAdCount", 0), 12) << "the two counters stay apart";
}

// With 2 saved and nothing cached, starting one video must give 3 and so hit the first milestone.
// A count that began from the cached field would give 1 and send nothing.
TEST_F(AdCounting, TheCountStartsFromTheSavedOne) {
  store.SetInt("Event_VedioPopAdCount", 2);
  ASSERT_TRUE(SolimHelper::Solim_PlayVideoAD(WatchVedioType::SpeedReward));
  EXPECT_EQ(SolimHelper::VedioPopAdCount, 3);
  EXPECT_EQ(traces.Texts("af-event"), std::vector<std::string>{"reward_ad_3 用户看3个激励视频=3"});
  EXPECT_EQ(SolimHelper::keyValuePairs.at("用户看3个激励视频"), "3");
}

// Adding one to the largest int would be signed overflow, which is undefined in C++, so the count
// has to stop there in the field and in the store.
TEST_F(AdCounting, ACountAtTheLargestNumberStaysThere) {
  store.SetInt("Event_PopAdCount", std::numeric_limits<int>::max());
  SolimHelper::Solim_AFEventCounts(true);
  EXPECT_EQ(SolimHelper::PopAdCount, std::numeric_limits<int>::max());
  EXPECT_EQ(store.GetInt("Event_PopAdCount", 0), std::numeric_limits<int>::max());
}

TEST_F(AdCounting, PlayTimeTickCountsWholeSecondsAndReportsOddMinutesFromThreeToTwentyThree) {
  // The tick sets the frame time that each timer call adds. Three calls gather 0.4, 0.8 and 1.2;
  // the third passes a second, counts one and resets the timer to 0, losing the 0.2.
  scene->Tick(0.4f);
  SolimHelper::Solim_EventStatisticsTimer();
  SolimHelper::Solim_EventStatisticsTimer();
  EXPECT_EQ(SolimHelper::GameTime, 0) << "0.8 s gathered, not a second yet";
  // The fallback of -1 comes back because nothing has been saved before the first full second.
  EXPECT_EQ(store.GetFloat("EventStatistics_Timer", -1), -1);
  SolimHelper::Solim_EventStatisticsTimer();
  EXPECT_EQ(SolimHelper::GameTime, 1);
  EXPECT_EQ(SolimHelper::timer, 0) << "the rest of the second is dropped";

  std::vector<std::string> reported;
  scene->Tick(1.0f);
  // One second is already counted, so these 1559 calls bring GameTime to 1560. The last call takes
  // its minute from 1559, which gives the 25 checked below and not 26.
  for (int second = 1; second < 26 * 60; ++second) SolimHelper::Solim_EventStatisticsTimer();
  EXPECT_EQ(store.GetFloat("EventStatistics_Timer", 0), 25);
  // The minute is taken before the second is added, so minute m is first reported at the
  // tick after GameTime reached m * 60; each such minute reports once a second for that minute.
  std::vector<std::string> firsts;
  for (const auto& t : traces.Texts("af-event")) {
    // Drops repeats that follow each other, leaving one entry per reported minute in order. Minute
    // 25 is odd and was reached, yet must be absent because the range ends at 23.
    if (firsts.empty() || firsts.back() != t) firsts.push_back(t);
  }
  std::vector<std::string> expected;
  for (int m = 3; m <= 23; m += 2) {
    auto s = std::to_string(m);
    expected.push_back("usetime_" + s + " 用户时长" + s + "分钟=usetime_" + s);
  }
  EXPECT_EQ(firsts, expected);
}

// The hub on the real session: the simulated network, the scene's start-up, restarts.
class HubInTheGame : public testsupport::GameFixture {
 protected:
  // Plays one video to its end, so that its reward is granted. The extra 0.2 seconds carry the
  // clock past the closing. A failed assertion in here leaves this helper but not the calling
  // test.
  void WatchOne(WatchVedioType type) {
    Advance(1.2f);  // the network has a video loaded
    ASSERT_TRUE(SolimHelper::Solim_PlayVideoAD(type));
    Advance(session->ads().settings().videoSeconds + 0.2f);
    ASSERT_FALSE(session->ads().adShowing());
  }
};

TEST_F(HubInTheGame, CountsGoOnAcrossARestartOnTheSameStore) {
  session->Tick(kDt);
  WatchOne(WatchVedioType::MinuteReward);
  WatchOne(WatchVedioType::MinuteReward);
  session->Restart();
  session->Tick(kDt);
  // The field is 0 although the store holds 2; the next video reads the saved number first and
  // arrives at 3.
  EXPECT_EQ(SolimHelper::VedioPopAdCount, 0) << "the cached field starts afresh";
  WatchOne(WatchVedioType::MinuteReward);
  EXPECT_EQ(store().GetInt("Event_VedioPopAdCount", 0), 3);
  EXPECT_EQ(session->platformTraces().Texts("af-event"),
            std::vector<std::string>{"reward_ad_3 用户看3个激励视频=3"});
}

TEST_F(HubInTheGame, ARestartDoesNotSubscribeTwiceAndACloseBroadcastsOnce) {
  session->Tick(kDt);
  session->Restart();
  session->Tick(kDt);
  // The ad service is initialised twice but must hold a single close handler. A leftover one from
  // before the restart would broadcast the same reward twice.
  EXPECT_EQ(session->ads().onRewardedVideoClosed.Count(), 1u);
  EXPECT_EQ(session->ads().initializeCount(), 2) << "every start-up initialises again";
  std::vector<WatchVedioType> heard;
  SolimHelper::WatchVedioCallBack.Add([&](WatchVedioType t) { heard.push_back(t); });
  WatchOne(WatchVedioType::ThreReward);
  EXPECT_EQ(heard, std::vector<WatchVedioType>{WatchVedioType::ThreReward});
  EXPECT_EQ(session->platformTraces().Texts("broadcast"),
            std::vector<std::string>{"WatchVedioCallBack ThreReward"});
  int initStart = 0;
  // The comparison adds 1 for each matching entry.
  for (const auto& e : engine::Debug::Entries()) initStart += e.text == "Init Start";
  EXPECT_EQ(initStart, 1);
}

TEST_F(HubInTheGame, AVideoClosedEarlyOrFailingToShowGrantsNothing) {
  session->Tick(kDt);
  std::vector<WatchVedioType> heard;
  SolimHelper::WatchVedioCallBack.Add([&](WatchVedioType t) { heard.push_back(t); });
  auto& ads = session->ads();
  Advance(1.2f);
  ASSERT_TRUE(SolimHelper::Solim_PlayVideoAD(WatchVedioType::UFOReward));
  Advance(3);
  // Closed by the player after 3 seconds, before the video has run its length, so no reward may
  // follow.
  ads.PlayerClose();
  Advance(0.1f);
  Advance(1.2f);
  ads.FailNextShow();
  // The call still answers true: the failure comes after the start, which is why this video is
  // counted as well.
  ASSERT_TRUE(SolimHelper::Solim_PlayVideoAD(WatchVedioType::SpeedReward));
  // Long enough for a late reward to arrive and be noticed.
  Advance(20);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(store().GetInt("Event_VedioPopAdCount", 0), 2) << "both started, both counted";
  // Interstitials keep one loading from start-up on.
  EXPECT_TRUE(ads.IsInterstitialLoaded());
}

}  // namespace
