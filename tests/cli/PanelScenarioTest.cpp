// The main panel scenario (tests/scenarios/panel.scn): from a fresh start, by taps alone, up the
// level-ups to the second world and back, the video level-up, the stale and top-level videos,
// the back key, the quit and the offline reward at the next start.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/Scenario.h"

namespace {

// The `panel` blocks in the order printed, each as one string of its five lines.
std::vector<std::string> PanelBlocks(const std::string& out) {
  std::vector<std::string> blocks;
  std::istringstream in(out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (std::size_t i = 0; i + 4 < lines.size(); ++i) {
    if (lines[i].rfind("level ", 0) != 0 || lines[i + 4].rfind("world ", 0) != 0) continue;
    blocks.push_back(lines[i] + "|" + lines[i + 1] + "|" + lines[i + 2] + "|" + lines[i + 3] + "|" +
                     lines[i + 4]);
    i += 4;
  }
  return blocks;
}

TEST(PanelScenario, PlaysTheLoopFromAFreshStartByTaps) {
  auto r = testsupport::RunScenarioFile("panel.scn");
  ASSERT_EQ(r.code, 0) << r.err << "\n" << r.out;
  const auto blocks = PanelBlocks(r.out);
  const std::vector<std::string> expected = {
      // fresh start, then the bar full, the popup open, the first level-up
      "level 1|progress 0 / 100|levelup off|popups none|world World_1",
      "level 1|progress 100 / 100|levelup on|popups none|world World_1",
      "level 1|progress 100 / 100|levelup on|popups UpgradePopup|world World_1",
      "level 2|progress 0 / 100|levelup off|popups none|world World_1",
      "level 5|progress 0 / 100|levelup off|popups none|world World_1",
      "level 15|progress 0 / 100|levelup off|popups none|world World_1",
      // the world popup, the second world, the locked third world refused, back to the first
      "level 15|progress 0 / 100|levelup off|popups ChangeScenar|world World_1",
      "level 15|progress 0 / 100|levelup off|popups none|world World_2",
      "level 15|progress 0 / 100|levelup off|popups ChangeScenar|world World_2",
      "level 15|progress 0 / 100|levelup off|popups none|world World_1",
  };
  ASSERT_GE(blocks.size(), expected.size()) << r.out;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(blocks[i], expected[i]) << i;

  // The first level-up pays the plain reward and reports level 1, then 2.
  EXPECT_TRUE(r.Has("UIRoot/MainPanel/UpgradePopup/Card/Content/Reward=+54.00K"));
  EXPECT_TRUE(r.Has("Coins=54 TempCoins=0")) << r.out;
  EXPECT_TRUE(r.Has("UIRoot/MainPanel/TopBar/LvBadge/Lv=LV.2"));
  EXPECT_NE(r.out.find("event Interstitial_levelup\n"), std::string::npos);
  EXPECT_LT(r.out.find("event level1\n"), r.out.find("event level2\n"));

  // Stage 2 is built at level-up 5, with its strong pulse.
  EXPECT_TRUE(r.Has("stage 2: UnBuild flag, queue 0 (0 visible), riding 0, fallen figures 0"));
  EXPECT_TRUE(r.Has("stage 2: Build, queue 0 (0 visible), riding 0, fallen figures 0"));
  EXPECT_TRUE(r.Has("vibration Strong 12ms"));
  // At 15 the world button's red point is there (its child 1).
  EXPECT_TRUE(r.Has("  RedPoint [RectTransform, Image]"));

  // The second world has coins and levels of its own; the first keeps its own.
  EXPECT_TRUE(r.Has("m_iToolsLv=1 m_iSpeedLv=1 m_iGarbagelv=1 m_iCurrentLevelUp=15"));
  EXPECT_TRUE(r.Has("Coins=0 TempCoins=0"));
  EXPECT_TRUE(r.Has("UIRoot/MainPanel/UpgradePanel/ToolsButton/LvText=Lv.1"));
  EXPECT_TRUE(r.Has("UIRoot/MainPanel/TopBar/WorldPlate/WorldCaption=World 2 - Desert"));
  EXPECT_TRUE(r.Has("@World_3/Lock/LockText=Lv.30"));
  EXPECT_TRUE(r.Has("@World_4/Lock/LockText=Lv.25"));
  EXPECT_EQ(r.out.find("world World_3"), std::string::npos) << "the third world is locked";
  const std::string back = "m_iToolsLv=2 m_iSpeedLv=1 m_iGarbagelv=1 m_iCurrentLevelUp=15";
  EXPECT_NE(r.out.find(back), r.out.rfind(back)) << "the first world's level 2, before and after";

  // The video level-up goes through; the stale video and the one at the top do nothing.
  const std::vector<std::string> rest(blocks.begin() + static_cast<long>(expected.size()),
                                      blocks.end());
  const std::vector<std::string> later = {
      "level 16|progress 0 / 100|levelup off|popups none|world World_1",
      // the park and the city earned a little toward the next bar while the stale video played
      "level 16|progress 0 / 100|levelup off|popups none|world World_1",
      "level 30|progress 100 / 100|levelup off|popups none|world World_1",
      "level 30|progress 100 / 100|levelup off|popups none|world World_1",
      "level 30|progress 100 / 100|levelup off|popups none|world World_1",
      // the back key: the exit popup, closed again, the settings closed without the exit popup
      "level 30|progress 100 / 100|levelup off|popups ExitPopup|world World_1",
      "level 30|progress 100 / 100|levelup off|popups none|world World_1",
      "level 30|progress 100 / 100|levelup off|popups SettingPopup|world World_1",
      "level 30|progress 100 / 100|levelup off|popups none|world World_1",
      // the next start, an hour later: the offline reward, collected
      "level 30|progress 100 / 100|levelup off|popups OfflineRewaedPopup|world World_1",
      "level 30|progress 100 / 100|levelup off|popups none|world World_1",
  };
  EXPECT_EQ(rest, later) << r.out;

  // The quit saved the leaving time; the hour away pays the 3600 s row's 6000 once.
  EXPECT_TRUE(r.Has("OfflineRewardDataTime=2026-03-02 10:00:00")) << r.out;
  EXPECT_TRUE(r.Has("@OfflineRewaedPopup/Card/Content/BasePirce=+6.00M"));
  EXPECT_TRUE(r.Has("Coins=31183.283 TempCoins=5e+05")) << r.out;
  const std::string paid = "Coins=37183.28 TempCoins=5e+05";
  ASSERT_NE(r.out.find(paid), std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - 2 * (paid.size() + 1)), paid + "\n" + paid + "\n")
      << "the second tap on the closed popup pays nothing";
}

TEST(PanelScenario, BadPanelLinesSayWhatIsWrong) {
  struct Case {
    const char* script;
    const char* message;
  };
  for (const Case& c : {
           Case{"panel now\n", "p.scn:1: usage: panel"},
           Case{"vibrations 2\n", "p.scn:1: usage: vibrations"},
           Case{"tap @Close\n", "p.scn:1: 6 objects are named \"Close\": give a path"},
           Case{"tap @ExitPopup/Nowhere\n", "p.scn:1: no object at \"@ExitPopup/Nowhere\""},
           Case{"frames 1\nback\ntap @QuitButton\npanel\n",
                "p.scn:4: the game is not running (it quit); use start"},
           Case{"frames 1\nback\ntap @QuitButton\nframes 1\n",
                "p.scn:4: the game is not running (it quit); use start"},
       }) {
    auto r = testsupport::RunScenarioText(c.script, "p.scn");
    EXPECT_EQ(r.code, 1) << c.script;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
  }
}

TEST(PanelScenario, VibrationsListsNoneBeforeTheFirst) {
  auto r = testsupport::RunScenarioText("frames 1\nvibrations\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.Has("vibrations none"));
}

}  // namespace
