// The speed reward: the cycle's timing with videos always ready, the boost on the park's
// stages, the freeze without a ready video, and what a watched or closed video pays.
#include <gtest/gtest.h>

#include "RewardsFixture.h"
#include "engine/ui/Image.h"
#include "game/rewards/SpeedRewardController.h"

namespace {

using S = SpeedRewardController;

class SpeedRewardTest : public testsupport::RewardsFixture {
 protected:
  S& Speed() { return *S::Instances; }
  bool Offered() { return Obj("SpeedRewardButton").activeSelf(); }
  float Fill() { return Get<engine::Image>("Process").fillAmount(); }
  // Up to the offer of a fresh cycle: the 51st tick.
  void ToFirstOffer() {
    Seconds(50);
    ASSERT_FALSE(Offered());
    Frames(1);
    ASSERT_TRUE(Offered());
  }
};

TEST_F(SpeedRewardTest, WithVideosReadyTheOfferComesAfter51TicksAndDrainsAway) {
  EXPECT_TRUE(S::IsOpenClose);
  ToFirstOffer();
  EXPECT_FALSE(S::IsOpenClose);
  EXPECT_EQ(Speed().gameTime(), 15);
  Seconds(7);
  EXPECT_NEAR(Fill(), 0.5f, 0.05f);
  // The image's 15 s drain withdraws the offer a tick before the window's 16 ticks are up.
  Seconds(8);
  EXPECT_FALSE(Offered());
  EXPECT_EQ(Fill(), 1);
  EXPECT_FALSE(S::IsOpenClose);
  Seconds(1);
  EXPECT_TRUE(S::IsOpenClose);
  EXPECT_EQ(Speed().gameTime(), 50);
  // The next offer: 51 ticks after the window closed.
  Seconds(50);
  EXPECT_FALSE(Offered());
  Seconds(1);
  EXPECT_TRUE(Offered());
}

TEST_F(SpeedRewardTest, AGrantSpeedsTheBuiltStagesFor61TicksAndPaysOnce) {
  ToFirstOffer();
  // The video hides the offer: no video is ready while one plays.
  PlayVideoVia("SpeedRewardButton");
  Frames(3);
  EXPECT_FALSE(Offered());
  Watch();
  EXPECT_TRUE(S::MaxSpeedTag);
  EXPECT_TRUE(S::IsOpenProcess);
  EXPECT_EQ(EventCount("rewardvideo_speed"), 1);
  Frames(1);
  EXPECT_EQ(stage1->SpeedEffects->playbackSpeed(), 4);
  EXPECT_TRUE(stage1->SpeedEffects->isPlaying());
  EXPECT_EQ(stage2->SpeedEffects->playbackSpeed(), 1) << "a stage not yet built is not sped up";

  Seconds(60);
  EXPECT_TRUE(S::MaxSpeedTag);
  Seconds(1);
  EXPECT_FALSE(S::MaxSpeedTag);
  EXPECT_FALSE(S::IsOpenProcess);
  EXPECT_TRUE(S::IsOpenClose);
  EXPECT_EQ(EventCount("rewardvideo_speed"), 1);
}

TEST_F(SpeedRewardTest, AVideoClosedEarlyOrFailedPaysNothing) {
  for (bool closed : {true, false}) {
    Build();
    ToFirstOffer();
    PlayVideoVia("SpeedRewardButton");
    Frames(2);
    if (closed) {
      CloseEarly();
    } else {
      ads.videoReady = true;  // accepted, then it could not be shown: no report at all
    }
    Seconds(5);
    EXPECT_FALSE(S::MaxSpeedTag) << closed;
    EXPECT_FALSE(S::IsOpenProcess) << closed;
    EXPECT_EQ(EventCount("rewardvideo_speed"), 0) << closed;
  }
}

TEST_F(SpeedRewardTest, WithoutAReadyVideoNothingIsOfferedAndTheCountdownFreezes) {
  Seconds(20);
  ASSERT_EQ(Speed().gameTime(), 30);
  ads.videoReady = false;
  Seconds(100);
  EXPECT_EQ(Speed().gameTime(), 30);
  EXPECT_FALSE(Offered());
  EXPECT_FALSE(S::IsOpenClose);
  // Back: the 30 s left run out under the offer-or-boost rule, with nothing offered, and a
  // whole wait follows before the next offer.
  ads.videoReady = true;
  Seconds(31);
  EXPECT_FALSE(Offered());
  EXPECT_TRUE(S::IsOpenClose);
  EXPECT_EQ(Speed().gameTime(), 50);
  Seconds(51);
  EXPECT_TRUE(Offered());
  // Gone in the frame the video goes.
  ads.videoReady = false;
  Frames(1);
  EXPECT_FALSE(Offered());
}

}  // namespace
