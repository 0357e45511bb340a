// The minute reward: a period's length and end, stacking, the per-world state, the label, and
// that an offer pays only for the video it asked for.
#include <gtest/gtest.h>

#include "RewardsFixture.h"
#include "engine/ui/Text.h"
#include "game/rewards/TimerMinuteReward.h"

namespace {

class MinuteRewardTest : public testsupport::RewardsFixture {
 protected:
  CountdownTimeController& Countdown() { return *CountdownTimeController::Instances; }
  std::string Label() { return Get<engine::Text>("TimerText").text; }
  bool Used(TimeType t) { return CountdownTimeController::IsUsed(t); }
  void SwitchTo(const char* world) {
    store.SetString("SecenesType", world);
    Countdown().DetectionTimer();
  }
};

TEST_F(MinuteRewardTest, AFreshWorldsFiveMinutesDoubleFor301TicksThenBothOffersReturn) {
  EXPECT_TRUE(Shown("MinuteReward5"));
  EXPECT_FALSE(Shown("MinuteReward15"));
  EXPECT_FALSE(Shown("Timer"));

  PlayVideoVia("MinuteReward5");
  Watch();
  EXPECT_EQ(StoredTime(), 300);
  EXPECT_TRUE(CountdownTimeController::Off);
  EXPECT_TRUE(Used(TimeType::FiveMinutes));
  EXPECT_FALSE(Used(TimeType::FifteenMinutes));
  EXPECT_EQ(EventCount("rewardvideo_coin5min"), 1);
  Frames(1);
  EXPECT_FALSE(Shown("MinuteReward5"));
  EXPECT_TRUE(Shown("MinuteReward15"));
  EXPECT_TRUE(Shown("Timer"));

  Seconds(1);
  EXPECT_EQ(Label(), "5:00");
  EXPECT_EQ(StoredTime(), 299);
  // Past the offers' 30 s each asks for the other on every tick; the 15-minute offer stays up.
  Seconds(40);
  EXPECT_EQ(Label(), "4:20");
  EXPECT_TRUE(Shown("MinuteReward15"));
  EXPECT_FALSE(Shown("MinuteReward5"));

  Seconds(259);
  EXPECT_EQ(Label(), "0:01");
  EXPECT_TRUE(CountdownTimeController::Off);
  Seconds(1);
  EXPECT_EQ(Label(), "0:00");
  EXPECT_FALSE(CountdownTimeController::Off);
  EXPECT_EQ(StoredTime(), -1);
  EXPECT_FALSE(Used(TimeType::FiveMinutes));
  Frames(1);
  EXPECT_TRUE(Shown("MinuteReward5"));
  EXPECT_FALSE(Shown("Timer"));

  // An ended period's -1 counts in: the next five minutes start at 4:59.
  PlayVideoVia("MinuteReward5");
  Watch();
  Seconds(1);
  EXPECT_EQ(Label(), "4:59");
}

TEST_F(MinuteRewardTest, FiveAndFifteenAddUpAndThenNothingIsOffered) {
  PlayVideoVia("MinuteReward5");
  Watch();
  Seconds(10);
  Frames(1);
  PlayVideoVia("MinuteReward15");
  Watch();
  EXPECT_EQ(StoredTime(), 290 + 900);
  EXPECT_TRUE(Used(TimeType::FiveMinutes));
  EXPECT_TRUE(Used(TimeType::FifteenMinutes));
  Seconds(60);
  EXPECT_FALSE(Shown("MinuteReward5"));
  EXPECT_FALSE(Shown("MinuteReward15"));
  EXPECT_EQ(EventCount("rewardvideo_coin15min"), 1);
}

TEST_F(MinuteRewardTest, AnOfferPaysOnlyForTheVideoItAskedFor) {
  // One "For 5 min" video: 300 s and the 5-minute mark, not 300 + 900 and both.
  PlayVideoVia("MinuteReward5");
  Watch();
  EXPECT_EQ(StoredTime(), 300);
  EXPECT_FALSE(Used(TimeType::FifteenMinutes));
  Frames(1);

  // Closed before its reward: nothing.
  PlayVideoVia("MinuteReward15");
  CloseEarly();
  EXPECT_EQ(StoredTime(), 300);
  EXPECT_FALSE(Used(TimeType::FifteenMinutes));

  // A minute-reward video that no offer asked for: nothing either, though the 15-minute
  // offer's closed video is still waiting.
  ASSERT_TRUE(SolimHelper::Solim_PlayVideoAD(WatchVedioType::MinuteReward));
  Watch();
  EXPECT_EQ(StoredTime(), 300);
  EXPECT_FALSE(Used(TimeType::FifteenMinutes));

  // Its own next video pays it, once.
  PlayVideoVia("MinuteReward15");
  Watch();
  EXPECT_EQ(StoredTime(), 1200);
  EXPECT_EQ(EventCount("rewardvideo_coin5min"), 1);
  EXPECT_EQ(EventCount("rewardvideo_coin15min"), 1);
}

TEST_F(MinuteRewardTest, AnOfferWhoseVideoWasClosedDoesNotTakeTheOtherOffersVideo) {
  Frames(1);
  PlayVideoVia("MinuteReward5");
  CloseEarly();
  // Show the 15-minute offer as a running period would.
  CountdownTimeController::Instances->SetOpneMinuteReward(TimeType::FifteenMinutes);
  Frames(1);
  PlayVideoVia("MinuteReward15");
  Watch();
  EXPECT_EQ(StoredTime(), 900);
  EXPECT_FALSE(Used(TimeType::FiveMinutes));
  EXPECT_TRUE(Used(TimeType::FifteenMinutes));
}

TEST_F(MinuteRewardTest, AWorldLeftWith200sLeftResumesAt200s) {
  PlayVideoVia("MinuteReward5");
  Watch();
  Seconds(100);
  ASSERT_EQ(StoredTime("World_1"), 200);

  // The new world has no time: one more tick on its own value ends the period there.
  SwitchTo("World_2");
  Seconds(1);
  EXPECT_FALSE(CountdownTimeController::Off);
  EXPECT_EQ(StoredTime("World_2"), -1);
  EXPECT_EQ(store.GetString("IsPlayAdFive_World_2", "?"), "0");
  Seconds(500);
  EXPECT_EQ(StoredTime("World_1"), 200);
  EXPECT_EQ(store.GetString("IsPlayAdFive_World_1", "?"), "1");

  SwitchTo("World_1");
  EXPECT_TRUE(CountdownTimeController::Off);
  Seconds(1);
  EXPECT_EQ(Label(), "3:20");
  EXPECT_EQ(StoredTime("World_1"), 199);
}

TEST_F(MinuteRewardTest, ARunningPeriodIsTakenUpWhenTheGameStarts) {
  store.SetFloat("MinuteReward_World_1", 120);
  store.SetString("IsPlayAdFive_World_1", "1");
  store.SetString("IsPlayAdFifftte_World_1", "1");
  Build();
  EXPECT_TRUE(CountdownTimeController::Off);
  EXPECT_TRUE(Shown("Timer"));
  EXPECT_FALSE(Shown("MinuteReward5"));
  EXPECT_FALSE(Shown("MinuteReward15"));
  Seconds(1);
  EXPECT_EQ(Label(), "2:00");
}

TEST_F(MinuteRewardTest, OffersTakeTapsOnlyWhileAVideoIsReady) {
  ads.videoReady = false;
  Frames(1);
  EXPECT_FALSE(Tap("MinuteReward5"));
  ads.videoReady = true;
  Frames(1);
  EXPECT_TRUE(Tap("MinuteReward5"));
  // A hidden offer takes no taps at all.
  EXPECT_FALSE(Tap("MinuteReward15"));
}

TEST_F(MinuteRewardTest, TheLabelShowsMinutesAndTwoDigitSeconds) {
  struct Case {
    float g;
    const char* text;
  };
  for (const Case& c : {Case{300, "5:00"}, Case{899, "14:59"}, Case{7, "0:07"}, Case{0, "0:00"},
                        Case{-1, "0:-01"}, Case{3600, "60:00"}}) {
    EXPECT_EQ(CountdownTimeController::FormatTime(c.g), c.text) << c.g;
  }
}

}  // namespace
