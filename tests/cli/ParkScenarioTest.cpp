// The real park for an hour of game time with all six stages built: every stage keeps its
// riders going and the number of live objects stays bounded.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/Scenario.h"

namespace {

TEST(ParkScenario, AnHourWithAllSixStagesStaysBounded) {
  auto r = testsupport::RunScenarioFile("park_hour.scn");
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream in(r.out);
  int samples = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("objects=", 0) != 0) continue;
    ++samples;
    EXPECT_LT(std::stoi(line.substr(8)), 2000) << line;
  }
  EXPECT_EQ(samples, 5);
  for (int stage = 2; stage <= 6; ++stage) {
    EXPECT_NE(r.out.find("stage " + std::to_string(stage) + ": Build"), std::string::npos);
  }
  auto coins = r.out.find("Coins=");
  ASSERT_NE(coins, std::string::npos);
  EXPECT_GT(std::stof(r.out.substr(coins + 6)), 1000.0f) << "an hour of rides pays";
}

}  // namespace

namespace {

TEST(ParkScenario, StageOneEarnsAndStageTwoIsBuiltByATapAfterLevelUpFive) {
  auto r = testsupport::RunScenarioFile("park.scn");
  ASSERT_EQ(r.code, 0) << r.err;
  auto first = r.out.find("Coins=");
  ASSERT_NE(first, std::string::npos);
  EXPECT_GT(std::stof(r.out.substr(first + 6)), 7.0f) << "40 s of rides pay for the first upgrade";
  EXPECT_TRUE(r.Has("stage 2: UnBuild flag, queue 0 (0 visible), riding 0, fallen figures 0"));
  EXPECT_TRUE(r.Has("LVState_lv2=Build"));
  auto dark = r.out.find("Fireworks (inactive)");
  ASSERT_NE(dark, std::string::npos) << "no fireworks at the build itself";
  EXPECT_NE(r.out.find("\nFireworks\n", dark), std::string::npos) << "fireworks 2 s later";
  EXPECT_NE(r.out.find("stage 2: Build, queue"), std::string::npos);
  EXPECT_EQ(r.out.find("stage 2: Build, queue 0 (0 visible), riding 0"), std::string::npos)
      << "visitors come to the new stage";
}

}  // namespace
