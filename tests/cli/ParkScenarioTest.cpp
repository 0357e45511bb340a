// The park scenario (tests/scenarios/park.scn, whose whole output is its golden): the rules of
// building stage 2 by a tap after level-up 5, told by the lines that show them.
#include <gtest/gtest.h>

#include <string>

#include "support/Scenario.h"

namespace {

TEST(ParkScenario, StageTwoIsBuiltByATapAfterLevelUpFive) {
  auto r = testsupport::RunScenarioFile("park.scn");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.Has("stage 2: UnBuild flag, queue 0 (0 visible), riding 0, fallen figures 0"));
  EXPECT_TRUE(r.Has("LVState_lv2=Build"));
  auto dark = r.out.find("Fireworks (inactive)");
  ASSERT_NE(dark, std::string::npos) << "no fireworks at the build itself";
  EXPECT_NE(r.out.find("\nFireworks [", dark), std::string::npos) << "fireworks 2 s later";
  EXPECT_NE(r.out.find("stage 2: Build, queue"), std::string::npos);
  EXPECT_EQ(r.out.find("stage 2: Build, queue 0 (0 visible), riding 0"), std::string::npos)
      << "visitors come to the new stage";
}

}  // namespace
