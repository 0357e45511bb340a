// The real city through the scenario runner: the street turns over, the tap boost, higher
// garbage levels sweeping more, ornaments and the stand bought through the popup's rows with
// their effects at the close, and a second world with its own street and levels.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/Scenario.h"

namespace {

// The lines of the output that start with `prefix`, in order.
std::vector<std::string> Lines(const std::string& out, const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  }
  return found;
}

TEST(CityScenario, TheStreetTheBoostTheOrnamentsAndASecondWorld) {
  auto r = testsupport::RunScenarioFile("city.scn");
  ASSERT_EQ(r.code, 0) << r.err;

  const auto blocks = Lines(r.out, "blocks ");
  ASSERT_EQ(blocks.size(), 8u);
  EXPECT_EQ(blocks[0], "blocks citys_0") << "one block when the city comes up";
  EXPECT_EQ(blocks[1], "blocks citys_3 citys_4 citys_5 citys_6") << "half a minute on";
  EXPECT_EQ(blocks[6], "blocks citys_0") << "the second world's own street";
  EXPECT_EQ(blocks[7], blocks[5]) << "the first world's street waited while hidden";

  // Tap, a tap 0.3 s later, then off two ticks after the last.
  const auto boost = Lines(r.out, "boost ");
  ASSERT_EQ(boost.size(), 8u);
  EXPECT_EQ(boost[2], "boost on");
  EXPECT_EQ(boost[3], "boost on");
  EXPECT_EQ(boost[4], "boost off");
  const auto vehicle = Lines(r.out, "vehicle ");
  EXPECT_EQ(vehicle[0], "vehicle tools 1 speed 2");
  EXPECT_EQ(vehicle[2], "vehicle tools 1 speed 3.5") << "QueueCount 1 + 2.5 while boosted";
  EXPECT_EQ(vehicle[4], "vehicle tools 1 speed 2");

  // Level 1 leaves most of the street lying, level 20 sweeps it all.
  const auto garbage = Lines(r.out, "garbage ");
  ASSERT_EQ(garbage.size(), 5u);
  EXPECT_NE(garbage[0].find(" left "), std::string::npos);
  EXPECT_EQ(garbage[0].find(" left 0 "), std::string::npos);
  EXPECT_NE(garbage[2].find(" left 0 "), std::string::npos);

  EXPECT_TRUE(r.Has("UIRoot/MainPanel/venueStandsPopUp/Card/Content/BallonRow/Lv=Lv.0"))
      << "short of coins, nothing bought";
  EXPECT_TRUE(r.Has("UIRoot/MainPanel/venueStandsPopUp/Card/Content/BallonRow/Lv=Lv.2"));
  EXPECT_TRUE(r.Has("UIRoot/MainPanel/venueStandsPopUp/Card/Content/CharacterRow/Lv=Lv.2"));
  const auto ornaments = Lines(r.out, "ornaments ");
  EXPECT_EQ(ornaments[5], "ornaments Ballon=2 SnackCar=0 Security=0 Tree=1");
  EXPECT_EQ(ornaments[6], "ornaments Ballon=0 SnackCar=0 Security=0 Tree=0");
  EXPECT_EQ(ornaments[7], "ornaments Ballon=2 SnackCar=0 Security=0 Tree=1");
  EXPECT_EQ(Lines(r.out, "venue ")[6], "venue character=1");
  const auto shown = Lines(r.out, "shown ");
  EXPECT_EQ(shown[3], "shown Ballon=2 SnackCar=0 Security=0 Tree=1");
  const auto effects = Lines(r.out, "effects ");
  EXPECT_EQ(effects[3], "effects income 0 venue 0") << "nothing plays while the popup is open";
  EXPECT_EQ(effects[4], "effects income 1 venue 0") << "the tree, bought last, at the close";
}

}  // namespace
