// The start-up and leaving-time scenario: the data loads with the controller's log line, the
// leaving time is saved at pause and quit, and the next start measures the absence.
#include <gtest/gtest.h>

#include "support/Scenario.h"

namespace {

TEST(FrameScenario, SavesAndMeasuresTheLeavingTime) {
  auto r = testsupport::RunScenarioFile("frame.scn");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(
      r.Has("[log] <color=#FFFF00>[TARWIN][LevelAchievementController][Log line:999] "
            "Loading data completed....</color>"));
  EXPECT_TRUE(r.Has("OfflineRewardDataTime=2026-06-01 09:00:01")) << r.out;
  EXPECT_TRUE(r.Has("OfflineRewardDataTime=2026-06-01 09:10:01")) << r.out;
  EXPECT_TRUE(r.Has("[log] resume  List  0   2  5")) << r.out;
}

}  // namespace
