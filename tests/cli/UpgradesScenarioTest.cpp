// The upgrades scenario: each upgrade of the first world bought from level 1 to 20 on the
// shipped tables, with the texts on the buttons, the analytics events and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Scenario.h"

namespace {

const std::string kBar = "UIRoot/MainPanel/UpgradePanel/";

std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

TEST(UpgradesScenario, BuysEachKindToTwentyAndRefusesWhatItCannotPay) {
  auto r = testsupport::RunScenarioFile("upgrades.scn");
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string& text = r.out;
  auto has = [&](const std::string& line) { return text.find(line + "\n") != std::string::npos; };

  // At launch, and the two refused garbage purchases (10 and exactly 87.8 coins).
  EXPECT_TRUE(has(kBar + "ToolsButton/LvPrice=$ 47.50K"));
  EXPECT_TRUE(has(kBar + "SpeedButton/LvPrice=$ 13.00K"));
  EXPECT_TRUE(has(kBar + "GarbageButton/LvPrice=$ 87.80K"));
  auto levels = Lines(text, "m_iToolsLv=");
  ASSERT_EQ(levels.size(), 5u);
  EXPECT_EQ(levels[0], "m_iToolsLv=1 m_iSpeedLv=1 m_iGarbagelv=1 m_iCurrentLevelUp=1");
  EXPECT_EQ(levels[1], levels[0]);
  EXPECT_TRUE(has("Coins=10 TempCoins=0"));
  EXPECT_TRUE(has("Coins=87.8 TempCoins=0"));

  // Prices on the way up, and Max at the top.
  for (const char* line : {"ToolsButton/LvPrice=$ 66.40K", "ToolsButton/LvPrice=$ 501.00K",
                           "SpeedButton/LvPrice=$ 18.50K", "SpeedButton/LvPrice=$ 31.80M",
                           "GarbageButton/LvPrice=$ 119.00K", "GarbageButton/LvPrice=$ 39.70M",
                           "ToolsButton/LvText=Lv.20", "ToolsButton/LvPrice=Max",
                           "SpeedButton/LvPrice=Max", "GarbageButton/LvPrice=Max"}) {
    EXPECT_TRUE(has(kBar + line)) << line;
  }
  // Each purchase charges the price shown before it: 1000000 less the tools prices of levels 1
  // to 19 (179383.9), not those of levels 2 to 20 (which would have left 773363.6).
  EXPECT_TRUE(has("Coins=820616.1 TempCoins=0"));
  EXPECT_EQ(levels[4], "m_iToolsLv=20 m_iSpeedLv=20 m_iGarbagelv=20 m_iCurrentLevelUp=1");

  // The events: level 1 on each refused tap, then every level of every kind in the first
  // world, and nothing for the taps at Max.
  std::vector<std::string> expected = {"event world1_garbage_lv1", "event world1_garbage_lv1"};
  for (const char* kind : {"tools", "speed", "garbage"}) {
    for (int lv = 1; lv <= 20; ++lv) {
      expected.push_back(std::string("event world1_") + kind + "_lv" + std::to_string(lv));
    }
  }
  EXPECT_EQ(Lines(text, "event "), expected);
}

TEST(UpgradesScenario, BadUiAndEconomyLinesStopTheRun) {
  struct Case {
    const char* script;
    const char* message;
  };
  for (const Case& c : {
           Case{"text UIRoot/Nowhere\n", "x.scn:1: no object at \"UIRoot/Nowhere\""},
           Case{"text UIRoot/MainPanel\n",
                "x.scn:1: the object at \"UIRoot/MainPanel\" has no Text"},
           Case{"tap UIRoot/MainPanel/UpgradePanel/ToolsButton/LvText\n",
                "x.scn:1: the object at \"UIRoot/MainPanel/UpgradePanel/ToolsButton/LvText\" has "
                "no Button"},
           Case{"coins set many\n", "x.scn:1: the balance must be a number"},
           Case{"coins 5\n", "x.scn:1: usage: coins | coins set N"},
           Case{"levels now\n", "x.scn:1: usage: levels"},
       }) {
    auto r = testsupport::RunScenarioText(c.script, "x.scn");
    EXPECT_EQ(r.code, 1) << c.script;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
  }
}

}  // namespace
