// The ads scenario (tests/scenarios/ads.scn) runs through and shows what the ads hub did:
// broadcasts only for rewarded videos, at their close, with the right type; counts and
// milestones; the interstitial round.
#include <gtest/gtest.h>

#include "support/Scenario.h"

namespace {

// Runs scripts through the scenario runner and judges them by the exit code and the captured text.
// The first test counts substrings of the output of ads.scn and compares their positions to prove
// order; the second feeds in short scripts that must stop with exit 1 and an error naming the
// script and its line.
TEST(AdsScenario, RunsAndShowsWhatTheHubDid) {
  auto r = testsupport::RunScenarioFile("ads.scn");
  ASSERT_EQ(r.code, 0) << r.err << "\n" << r.out;
  const std::string& text = r.out;
  auto count = [&](const std::string& s) {
    int n = 0;
    // The search resumes one character after each hit; an absent string gives 0.
    for (auto at = text.find(s); at != std::string::npos; at = text.find(s, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("broadcast WatchVedioCallBack"), 2) << text;
  // A missing broadcast gives npos, the largest value, so the comparison fails then too.
  EXPECT_LT(text.find("broadcast WatchVedioCallBack MinuteReward"),
            text.find("Solim_PlayVideoAD UFOReward started"));
  EXPECT_EQ(count("broadcast WatchVedioCallBack ThreReward"), 1) << "the late reward's payout";
  EXPECT_EQ(count("Solim_PlayVideoAD SpeedReward not started"), 1);
  // The newlines make the three lines count only when adjacent and in this order.
  EXPECT_EQ(count("analytics debug mode on\nanalytics initialise\nanalytics start tracking\n"), 1);
  EXPECT_EQ(count("af-event reward_ad_3 用户看3个激励视频=3"), 1);
  EXPECT_EQ(count("af-event reward_ad_5 用户看5个激励视频=5"), 1);
  EXPECT_EQ(count("Solim_PopAD shown"), 1);
  EXPECT_NE(text.find("Event_VedioPopAdCount=5\nEvent_PopAdCount=1\n"), std::string::npos);
}

TEST(AdsScenario, BadAdsLinesSayWhatIsWrong) {
  struct Case {
    const char* script;
    const char* message;
  };
  for (const Case& c : {
           Case{"ads watch\n", "t.scn:1: no ad is on screen"},
           Case{"ads play Jackpot\n", "t.scn:1: the type must be MinuteReward"},
           Case{"ads fill 2\n", "t.scn:1: the fill rate must be from 0 to 1"},
           Case{"ads ready maybe\n", "t.scn:1: usage: ads ready on|off"},
           Case{"ads\n", "t.scn:1: usage: ads ready|fill"},
       }) {
    auto r = testsupport::RunScenarioText(c.script, "t.scn");
    EXPECT_EQ(r.code, 1);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
  }
}

}  // namespace
