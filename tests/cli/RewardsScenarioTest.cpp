// The timed rewards' scenarios (tests/scenarios/rewards_*.scn) run through the real game and
// show what the player gets: the minute reward's doubling for exactly its time, stacking and
// per-world time; the speed reward's timing and freeze; the UFO's timing, its one payment and
// its losses.
#include <gtest/gtest.h>

#include <string>

#include "support/Scenario.h"

namespace {

// The `n`-th whole line after the first line that starts with `after` (n = 1: the next one).
std::string LineAfter(const std::string& out, const std::string& after, int n = 1) {
  auto at = ("\n" + out).find("\n" + after);
  if (at == std::string::npos) return "(no line " + after + ")";
  std::size_t start = at;
  for (int i = 0; i < n; ++i) {
    start = out.find('\n', start);
    if (start == std::string::npos)
      return "(no line " + std::to_string(n) + " after " + after + ")";
    ++start;
  }
  return out.substr(start, out.find('\n', start) - start);
}

TEST(RewardsScenario, MinuteRewardDoublesForItsTimeStacksAndKeepsEachWorldsTime) {
  auto r = testsupport::RunScenarioFile("rewards_minute.scn");
  ASSERT_EQ(r.code, 0) << r.err << "\n" << r.out;
  const std::string& out = r.out;
  // Granted: 300 s, the 5-minute offer used.
  EXPECT_NE(out.find("broadcast WatchVedioCallBack MinuteReward\n"
                     "minute World_1 left 300 five used fifteen free\ndouble on\n"),
            std::string::npos)
      << out;
  // 300 ticks in, still doubled, and every payout since the grant doubled.
  EXPECT_NE(out.find("minute World_1 left 0 five used fifteen free\ndouble on\n"),
            std::string::npos);
  const std::string doubled = LineAfter(out, "@TimerText=0:01");
  EXPECT_EQ(doubled.rfind("payouts +25.00K x", 0), 0u) << doubled;
  EXPECT_EQ(doubled.find("+12.50K"), std::string::npos) << doubled;
  // The 301st tick ends it: both offers free again, payouts plain.
  EXPECT_NE(out.find("minute World_1 left -1 five free fifteen free\ndouble off\n"),
            std::string::npos);
  const std::string last = LineAfter(out, "@TimerText=0:00");
  EXPECT_EQ(last.find("+12.50K"), std::string::npos) << "the last second is doubled: " << last;
  const std::string plain = LineAfter(out, "@TimerText=0:00", 2);
  EXPECT_EQ(plain.rfind("payouts +12.50K x", 0), 0u) << plain;
  EXPECT_EQ(plain.find("+25.00K"), std::string::npos) << plain;
  // 5 and 15 together: -1 + 300 - 10 - 15 (the second video) + 900.
  EXPECT_TRUE(r.Has("minute World_1 left 1174 five used fifteen used"));
  // World 2 left at 200 s through the world popup, found at 200 s two game hours later, and
  // the first tick there reads 3:20.
  auto left = out.find("MinuteReward_World_2=200\n");
  ASSERT_NE(left, std::string::npos);
  auto back = out.find("minute World_2 left 200 five used fifteen free\ndouble on\n", left);
  ASSERT_NE(back, std::string::npos);
  EXPECT_NE(out.find("minute World_2 left 199 five used fifteen free", back), std::string::npos);
  EXPECT_NE(out.find("@TimerText=3:20", back), std::string::npos);
}

TEST(RewardsScenario, SpeedRewardOffersAt51sBoostsFor61TicksAndFreezesWithoutVideos) {
  auto r = testsupport::RunScenarioFile("rewards_speed.scn");
  ASSERT_EQ(r.code, 0) << r.err << "\n" << r.out;
  const std::string& out = r.out;
  EXPECT_NE(out.find("speed waiting 0\nufo waiting 27\nSpeedRewardButton (inactive)"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("speed offer 15\nufo waiting 26\nSpeedRewardButton [RectTransform"),
            std::string::npos);
  EXPECT_NE(out.find("speed running 60\n"), std::string::npos);
  // 60 ticks on the boost reads 0; the 61st goes back to a whole wait.
  auto zero = out.find("speed running 0\n");
  ASSERT_NE(zero, std::string::npos);
  EXPECT_NE(out.find("speed waiting 50\n", zero), std::string::npos);
  // No video for 20 s: frozen, nothing offered; back, it counts on from where it stood.
  EXPECT_NE(out.find("speed frozen\nufo hidden\nSpeedRewardButton (inactive)"), std::string::npos);
  EXPECT_TRUE(r.Has("speed waiting 19"));
  // The city's tap boost: fast with a video ready; without one it is over in its own frame.
  auto ready = out.find("speed waiting 50\n");
  ASSERT_NE(ready, std::string::npos);
  EXPECT_NE(out.find("\nvehicle tools 1 speed 3.5\n", ready), std::string::npos);
  auto none = out.find("speed frozen\nufo hidden\nblocks");
  ASSERT_NE(none, std::string::npos);
  EXPECT_EQ(LineAfter(out.substr(none), "blocks"), "vehicle tools 1 speed 2");
  // The offer closed early pays nothing: one speed reward event in the whole run.
  auto first = out.find("event rewardvideo_speed");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(out.find("event rewardvideo_speed", first + 1), std::string::npos);
}

TEST(RewardsScenario, UFOFliesAt31sPaysItsLevelRewardOnceAndLosesWhatWasNotWatched) {
  auto r = testsupport::RunScenarioFile("rewards_ufo.scn");
  ASSERT_EQ(r.code, 0) << r.err << "\n" << r.out;
  const std::string& out = r.out;
  EXPECT_NE(out.find("ufo waiting 0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("ufo flying 15\n"), std::string::npos);
  // Level-up 4's LvExpectedReward, 97, paid at the close of the video into the balance alone
  // (the level-up progress is not a reward's business).
  auto paid = out.find("\nbroadcast WatchVedioCallBack UFOReward\nCoins=");
  ASSERT_NE(paid, std::string::npos);
  auto before = out.rfind("Coins=", paid);
  auto after = paid + std::string("\nbroadcast WatchVedioCallBack UFOReward\n").size();
  auto tempOf = [&](std::size_t at) {
    return std::stof(out.substr(out.find("TempCoins=", at) + 10));
  };
  EXPECT_FLOAT_EQ(std::stof(out.substr(after + 6)) - std::stof(out.substr(before + 6)), 97);
  EXPECT_FLOAT_EQ(tempOf(after), tempOf(before));
  // The video lost mid-flight: hidden in the next frame, the wait back at 30.
  EXPECT_NE(out.find("ufo flying 12\nminute World_1 left 0 five free fifteen free\ndouble off\n"
                     "speed frozen\nufo hidden\n"),
            std::string::npos);
  // Three UFO videos watched to their end would be three events; the closed and the failed one
  // pay nothing: one event for the tap, one for the finger.
  int events = 0;
  for (auto at = out.find("event rewardvideo_ufo"); at != std::string::npos;
       at = out.find("event rewardvideo_ufo", at + 1)) {
    ++events;
  }
  EXPECT_EQ(events, 2);
  // The finger's touch started the UFO's video through the UI hit test.
  EXPECT_NE(out.find("point UFO="), std::string::npos);
  auto touch = out.find("point UFO=");
  EXPECT_NE(out.find("watchVedioType=UFOReward", touch), std::string::npos);
  EXPECT_NE(out.find("broadcast WatchVedioCallBack UFOReward", touch), std::string::npos);
}

TEST(RewardsScenario, BadRewardsLinesSayWhatIsWrong) {
  for (const char* script : {"rewards jackpot\n", "rewards payouts now\n"}) {
    auto r = testsupport::RunScenarioText(script, "t.scn");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("t.scn:1: usage: rewards [ufo-point|payouts]", 0), 0u) << r.err;
  }
}

}  // namespace
