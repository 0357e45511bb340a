// The ads scenario (tests/scenarios/ads.scn) runs through and shows what the ads hub did:
// broadcasts only for rewarded videos, at their close, with the right type; counts and
// milestones; the interstitial round.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/ScenarioRunner.h"
#include "support/GameFixture.h"

namespace {

TEST(AdsScenario, RunsAndShowsWhatTheHubDid) {
  auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "scenarios" / "ads.scn";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  scene::SessionOptions o;
  o.dataDir = testsupport::ShippedDataDir();
  std::ostringstream out, err;
  int code;
  {
    cli::ScenarioRunner runner(o, out);
    code = runner.Run(in, "ads.scn", err);
  }
  ASSERT_EQ(code, 0) << err.str() << "\n" << out.str();
  const std::string text = out.str();
  auto count = [&](const std::string& s) {
    int n = 0;
    for (auto at = text.find(s); at != std::string::npos; at = text.find(s, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("broadcast WatchVedioCallBack"), 2) << text;
  EXPECT_LT(text.find("broadcast WatchVedioCallBack MinuteReward"),
            text.find("Solim_PlayVideoAD UFOReward started"));
  EXPECT_EQ(count("broadcast WatchVedioCallBack ThreReward"), 1) << "the late reward's payout";
  EXPECT_EQ(count("Solim_PlayVideoAD SpeedReward not started"), 1);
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
    scene::SessionOptions o;
    o.dataDir = testsupport::ShippedDataDir();
    std::ostringstream out, err;
    std::istringstream in(c.script);
    cli::ScenarioRunner runner(o, out);
    EXPECT_EQ(runner.Run(in, "t.scn", err), 1);
    EXPECT_EQ(err.str().rfind(c.message, 0), 0u) << err.str();
  }
}

}  // namespace
