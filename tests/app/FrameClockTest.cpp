// Frame steps: measured, clamped after a stall, one display interval after a start or resume.
#include <gtest/gtest.h>

#include "app/FrameClock.h"

namespace {

TEST(FrameClock, TheFirstFrameTakesOneDisplayInterval) {
  app::FrameClock clock(1000, 1.0f / 60);
  EXPECT_FLOAT_EQ(clock.Tick(5000), 1.0f / 60);
}

TEST(FrameClock, LaterFramesTakeTheMeasuredTime) {
  app::FrameClock clock(1000);
  clock.Tick(0);
  EXPECT_FLOAT_EQ(clock.Tick(20), 0.02f);
  EXPECT_FLOAT_EQ(clock.Tick(25), 0.005f);
}

TEST(FrameClock, AStallCountsAsATenthOfASecondAtMost) {
  app::FrameClock clock(1000);
  clock.Tick(0);
  EXPECT_FLOAT_EQ(clock.Tick(60000), app::FrameClock::kMaxStep);
}

TEST(FrameClock, AResumeDoesNotCountThePause) {
  app::FrameClock clock(1000, 0.01f);
  clock.Tick(0);
  clock.Reset();
  EXPECT_FLOAT_EQ(clock.Tick(90000), 0.01f);
  EXPECT_FLOAT_EQ(clock.Tick(90016), 0.016f);
}

}  // namespace
