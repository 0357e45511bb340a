// The world switch on the scene: the roots shown, every world-scoped value read from the new
// world, the upgrade buttons refreshed; the unlock levels of the world buttons; the world
// popup's list and the current world's colour.
#include <gtest/gtest.h>

#include <string>

#include "PanelFixture.h"
#include "engine/ui/Text.h"
#include "game/panel/ChangeScenariosWin.h"
#include "game/panel/ChangsScenariosItem.h"
#include "game/panel/ScenesController.h"
#include "game/presentation/ScenesManager.h"

namespace {

using paneltest::PanelFixture;

// Switches worlds through the popup's buttons or the panel's ChangeWord methods, then checks that
// the coins, the bar, the tools level, the shown root and the popup's colours follow. The saved
// SecenesType names the current world, and world-scoped values are kept under keys ending in its
// name. The level-up number is shared by the worlds and decides which buttons are open, so tests
// set it before they tap one. After a direct level change they run a frame before reading the
// buttons.
class WorldSwitchTest : public PanelFixture {
 protected:
  std::string ToolsText() {
    return Obj("ToolsButton", "LvText").GetComponent<engine::Text>()->text;
  }
  engine::Button& WorldButton(int n) {
    return *Obj("World_" + std::to_string(n)).GetComponent<engine::Button>();
  }
};

TEST_F(WorldSwitchTest, SwitchingShowsTheWorldsRootAndReadsItsOwnValues) {
  // Level 15 opens the second world; without it the tap on World_2 below would be refused. The
  // coins, bar and tools level are then moved off their starting values, so anything carried over
  // into World_2 would be noticed.
  progression().Setm_iCurrentLevelUp(15);
  coins().SetCoins(300);
  coins().SetTempCoins(40);
  progression().Setm_iToolsLv(progression().m_iToolsLv() + 1);
  store().SetFloat("MinuteReward_World_2", 90);

  ASSERT_TRUE(Tap("ChangeScenarBtn"));
  ASSERT_TRUE(Tap("World_2"));
  EXPECT_FALSE(Shown("ChangeScenar")) << "choosing a world closes the popup";
  EXPECT_EQ(store().GetString("SecenesType", ""), "World_2");
  EXPECT_EQ(coins().Coins(), 0);
  EXPECT_EQ(coins().TempCoins(), 0);
  EXPECT_EQ(progression().m_iToolsLv(), 1);
  EXPECT_EQ(ToolsText(), "Lv.1") << "the upgrade buttons show the new world's levels";
  EXPECT_EQ(progression().m_iCurrentLevelUp(), 15) << "one level-up number for every world";
  EXPECT_EQ(store().GetString("LVState_lv1", "none"), "none") << "the park is the same park";
  ASSERT_NE(ScenesManager::Instances, nullptr);
  EXPECT_EQ(ScenesManager::Instances->secenesType, SecenesType::World_2);
  EXPECT_TRUE(Shown("WorldRoot_2"));
  EXPECT_FALSE(Shown("WorldRoot_1"));
  // Checked after a switch on purpose: roots piling up from one world to the next would break the
  // fixed count.
  EXPECT_EQ(ScenesManager::Instances->CoineRoot.size(), ScenesManager::kCoineRootCount);

  // A direct call without a frame, so the values and roots must be right when it returns. The
  // first world gets back its own 300, 40 and tools level 2, the 1 it started with plus the one
  // added above.
  panel().ChangeWord_1();
  EXPECT_EQ(coins().Coins(), 300);
  EXPECT_EQ(coins().TempCoins(), 40);
  EXPECT_EQ(ToolsText(), "Lv.2");
  EXPECT_TRUE(Shown("WorldRoot_1"));
  EXPECT_FALSE(Shown("WorldRoot_2"));
}

TEST_F(WorldSwitchTest, WorldButtonsOpenAtTheirLevelUps) {
  struct Case {
    int level, world;
    bool open;
    const char* caption;  // while locked
  };
  // Worlds 2, 4 and 3 open at 15, 25 and 30, so the third world is the last to open. Each is tried
  // one level below its limit and exactly on it.
  const Case cases[] = {{1, 1, true, ""},        {14, 2, false, "Lv.15"}, {15, 2, true, ""},
                        {24, 4, false, "Lv.25"}, {25, 4, true, ""},       {29, 3, false, "Lv.30"},
                        {30, 3, true, ""},       {30, 4, true, ""}};
  // The popup stays open for the whole loop, so the buttons have to follow the level while they
  // are on screen.
  ASSERT_TRUE(Tap("ChangeScenarBtn"));
  for (const Case& c : cases) {
    SCOPED_TRACE("level-up " + std::to_string(c.level) + ", World_" + std::to_string(c.world));
    progression().Setm_iCurrentLevelUp(c.level);
    Frames(1);
    EXPECT_EQ(WorldButton(c.world).interactable, c.open);
    // Looking up a Lock below World_1 would throw in the fixture, so the lock checks must be
    // skipped for it.
    if (c.world == 1) continue;  // no lock at all
    EXPECT_EQ(Shown("World_" + std::to_string(c.world), "Lock"), !c.open);
    if (!c.open) {
      EXPECT_EQ(Obj("World_" + std::to_string(c.world), "Lock/LockText")
                    .GetComponent<engine::Text>()
                    ->text,
                c.caption);
    }
  }
  // A locked world cannot be entered by a tap.
  progression().Setm_iCurrentLevelUp(29);
  // The level drops from 30 to 29 here, so the frame also has to lock a button that was open a
  // moment ago.
  Frames(1);
  EXPECT_FALSE(Tap("World_3"));
  EXPECT_EQ(store().GetString("SecenesType", ""), "World_1");
}

TEST_F(WorldSwitchTest, ThePopupListsItsWorldButtonsAndColoursTheCurrentOne) {
  progression().Setm_iCurrentLevelUp(30);
  panel().ChangeWord_3();  // before the popup was ever open: it reads the saved world itself
  ASSERT_TRUE(Tap("ChangeScenarBtn"));
  ChangeScenariosWin* win = ChangeScenariosWin::Instance;
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(win->sceneItems().size(), 4u);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(WorldButton(n).colors == ChangeScenariosWin::kCurrentColors, n == 3) << n;
  }
  // This switch happens with the popup open and no frame after it, so the colours must move from
  // the third button to the second within the call.
  panel().ChangeWord_2();
  EXPECT_TRUE(WorldButton(2).colors == ChangeScenariosWin::kCurrentColors);
  EXPECT_TRUE(WorldButton(3).colors == ChangeScenariosWin::kOtherColors);

  // A child named "Item-No" is not a world: the indices after it close up.
  engine::GameObject& list = session->scene().CreateObject("List");
  for (const char* name : {"A", "Item-No", "B"}) {
    session->scene().CreateObject(name, &list.transform()).AddComponent<engine::Button>();
  }
  // Added after the children, because its list is read right away with no frame in between.
  auto* other = list.AddComponent<ChangeScenariosWin>();
  ASSERT_EQ(other->sceneItems().size(), 2u);
  EXPECT_EQ(other->sceneItems()[1]->gameObject().name, "B");
  // B is the third child but has index 1 in the list, since Item-No takes no place. Counting by
  // child position would leave B in the other colours.
  EXPECT_TRUE(other->sceneItems()[1]->colors == ChangeScenariosWin::kCurrentColors)
      << "B is the second world's button, and the saved world is World_2";
}

}  // namespace
