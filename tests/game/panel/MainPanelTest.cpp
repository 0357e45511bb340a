// The main panel on the scene: when the level-up button lights up, what each level-up pays and
// tells, the callbacks and level-ups that must grant nothing, the red points, the back key,
// the quit and the first world at every launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/core/Services.h"
#include "engine/present/Animator.h"
#include "game/presentation/FlyAniController.h"
#include "game/presentation/ScenesManager.h"

namespace {

using paneltest::PanelFixture;

// Drives the main panel through the started game scene, by taps and back-key presses or by calling
// the panel's methods straight away, and reads the outcome from the panel, the coin and level
// controllers, the save store and the recorded events. A level-up starts from a full bar: FillBar
// sets the temporary coins to the current record's experience and runs a frame, then a click or a
// video callback pays, raises the level and empties the bar. Tests that make several level-ups
// therefore fill the bar again before each. The fixture clears the recorded events after start-up,
// so event lists hold what the test itself caused.
class MainPanelTest : public PanelFixture {
 protected:
  engine::Button& LvUp() { return *panel().LvUpButton; }
  bool Highlighted() { return Shown("LvUpButton", "Highlight"); }
  bool Animated() { return LvUp().GetComponent<engine::Animator>()->enabled(); }
  int Level() { return progression().m_iCurrentLevelUp(); }
};

// The rows run on one panel without a reset, so the order also checks switching off: the full bar
// at 29 lights the button, and the next row, full at 30, must put it out again.
TEST_F(MainPanelTest, TheLevelUpLightsOnAFullBarBelowTheTopOnly) {
  struct Case {
    int level;
    float share;
    bool on;
    const char* progress;
  };
  // The progress text cuts off instead of rounding: 0.375 of the bar reads 37, and 0.999 reads 99
  // with the button still dark. Rounding would show 100 / 100 beside a button that cannot be
  // tapped.
  const Case cases[] = {{1, 0, false, "0 / 100"},    {1, 0.375f, false, "37 / 100"},
                        {1, 1, true, "100 / 100"},   {29, 1, true, "100 / 100"},
                        {30, 1, false, "100 / 100"}, {29, 0.999f, false, "99 / 100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level-up " + std::to_string(c.level) + ", bar " + std::to_string(c.share));
    progression().Setm_iCurrentLevelUp(c.level);
    FillBar(c.share);
    EXPECT_EQ(panel().processText->text, c.progress);
    EXPECT_EQ(LvUp().interactable, c.on);
    EXPECT_EQ(Highlighted(), c.on);
    EXPECT_EQ(Animated(), c.on);
    if (!c.on) {
      // With the animator off the button must be back at scale 1, not left at whatever size the
      // animation had reached.
      EXPECT_EQ(LvUp().transform().localScale(), engine::Vector3(1, 1, 1));
    }
  }
}

TEST_F(MainPanelTest, APlainLevelUpPaysTheRewardAndTellsThePark) {
  FillBar();
  ASSERT_TRUE(Tap("LvUpButton"));
  EXPECT_TRUE(Shown("UpgradePopup"));
  EXPECT_EQ(panel().LvBaseCoins->text, "+54.00K");
  EXPECT_TRUE(MainPanelController::IsCurrentPanel);

  const float before = coins().Coins();
  // Taken before the tap, so the check below counts the one flight this level-up adds, whatever
  // was flown earlier.
  const auto flights = FlyAniController::Instance().flightCount();
  auto* plain = Obj("LevelUpPlain").GetComponent<engine::Button>();
  // This goes to the UI system directly, without the frame that Tap runs afterwards, so the checks
  // below see what the click itself did.
  session->scene().System<engine::UISystem>().Tap(*plain);
  EXPECT_FLOAT_EQ(coins().Coins(), before + static_cast<float>(Record(1).LvExpectedReward));
  // The level-up uses up the bar; this is also why the loop further down has to fill it before
  // each call.
  EXPECT_EQ(coins().TempCoins(), 0);
  EXPECT_EQ(Level(), 2);
  EXPECT_EQ(store().GetInt("CurrentLv", 0), 2);
  EXPECT_EQ(panel().Lv->text, "LV.2");
  EXPECT_FALSE(Shown("UpgradePopup")) << "the plain level-up closes its popup";
  EXPECT_FALSE(MainPanelController::IsCurrentPanel);
  // An assertion that ends the test, because back() on the next line needs at least one flight.
  ASSERT_EQ(FlyAniController::Instance().flightCount(), flights + 1);
  EXPECT_EQ(FlyAniController::Instance().flightsShown().back().coinsAdded, 100);
  // The level-up from 1 reports both the old and the new number, after the interstitial's own
  // event.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Interstitial_levelup", "level1", "level2"}));

  // Later level-ups report only the new number; the fifth flags stage 2.
  for (int level = 2; level < 5; ++level) {
    // FillBar looks up the record of the level reached so far, so each pass fills the right
    // amount. The three passes go 2 to 3, 3 to 4 and 4 to 5, which makes level5 the last event.
    FillBar();
    panel().LvUpClicks(1);
  }
  const std::vector<std::string> events = Events();
  EXPECT_EQ(events.back(), "level5");
  EXPECT_EQ(std::count(events.begin(), events.end(), "level1"), 1);
  EXPECT_TRUE(Shown("LV2", "Flag"));
}

TEST_F(MainPanelTest, AGrantedVideoPaysTheMultipliedRewardOnlyFromAFullBar) {
  progression().Setm_iCurrentLevelUp(7);
  FillBar();
  panel().OpenUpgradePopup();
  float before = coins().Coins();
  // With the video multiple the call starts a video and leaves level and coins alone; the payment
  // waits for the callback below.
  panel().LvUpClicks(MainPanel::kVideoMultiple);
  EXPECT_EQ(Level(), 7) << "nothing before the video's reward";
  EXPECT_FLOAT_EQ(coins().Coins(), before);

  // Calling the callback by hand stands for the video's reward arriving. It pays the record's
  // LvRewardTimes amount in place of the plain LvExpectedReward.
  panel().OnVedioCallBack(WatchVedioType::ThreReward);
  EXPECT_FLOAT_EQ(coins().Coins(), before + static_cast<float>(Record(7).LvRewardTimes));
  EXPECT_EQ(Level(), 8);
  EXPECT_FALSE(Shown("UpgradePopup"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"rewardvideo_levelup", "level8"}));

  // The same callback again, stale: the bar is empty now, nothing is granted.
  before = coins().Coins();
  panel().OnVedioCallBack(WatchVedioType::ThreReward);
  EXPECT_EQ(Level(), 8);
  EXPECT_FLOAT_EQ(coins().Coins(), before);
  // Another reward's video is not ours.
  FillBar();
  // The bar is full again here, so the reward type is the one thing left that can refuse the
  // level-up. With an empty bar this check would pass for the wrong reason.
  before = coins().Coins();
  panel().OnVedioCallBack(WatchVedioType::MinuteReward);
  EXPECT_EQ(Level(), 8);
  EXPECT_FLOAT_EQ(coins().Coins(), before);
}

// Three ways in are tried at level 30 with a full bar: the tap, the direct call and the video
// callback. The bar must also stay full, since a refused level-up may not use up its coins.
TEST_F(MainPanelTest, AtTheTopNoLevelUpGoesThroughWhateverAsks) {
  progression().Setm_iCurrentLevelUp(30);
  FillBar();
  const float before = coins().Coins();
  EXPECT_FALSE(Tap("LvUpButton"));
  panel().LvUpClicks(1);
  panel().OnVedioCallBack(WatchVedioType::ThreReward);
  EXPECT_EQ(Level(), 30);
  EXPECT_FLOAT_EQ(coins().Coins(), before);
  EXPECT_FLOAT_EQ(coins().TempCoins(), static_cast<float>(Record(30).LvExperience));
}

TEST_F(MainPanelTest, RedPointsOfTheWorldAndVenueButtons) {
  // One below the level that opens the second world, so the next level-up lands exactly on 15.
  progression().Setm_iCurrentLevelUp(14);
  FillBar();
  panel().LvUpClicks(1);
  EXPECT_TRUE(Shown("ChangeScenarBtn", "RedPoint")) << "level-up 15 opens the second world";
  ASSERT_TRUE(Tap("ChangeScenarBtn"));
  EXPECT_FALSE(Shown("ChangeScenarBtn", "RedPoint"));
  FillBar();
  panel().LvUpClicks(1);
  EXPECT_FALSE(Shown("ChangeScenarBtn", "RedPoint")) << "only 15 shows it";

  struct Case {
    int kind;
    float balance;
    bool answer, shown;
  };
  // Kinds outside 1 .. 4 leave the point as the case before left it.
  const Case cases[] = {{1, 100, true, true},
                        {0, 0, false, true},
                        {4, 99.9f, false, false},
                        {5, 500, false, false},
                        {2, 1000, true, true}};
  // The rows build on each other. Kind 1 shows the point, kind 0 answers false yet leaves it
  // shown, kind 4 at 99.9 hides it, kind 5 leaves it hidden despite 500 coins, and kind 2 shows it
  // again. That last row leaves a point for the tap below to clear.
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    coins().SetCoins(c.balance);
    EXPECT_EQ(panel().DetectionRedPoints(c.kind), c.answer);
    EXPECT_EQ(Shown("OrnamentalBtn", "RedPoint"), c.shown);
  }
  ASSERT_TRUE(Tap("OrnamentalBtn"));
  EXPECT_TRUE(Shown("venueStandsPopUp"));
  EXPECT_FALSE(Shown("OrnamentalBtn", "RedPoint"));
}

TEST_F(MainPanelTest, TheBackKeyOpensTheExitPopupAndClosesAnOpenOne) {
  Back();
  EXPECT_TRUE(Shown("ExitPopup"));
  Back();
  EXPECT_FALSE(Shown("ExitPopup"));
  EXPECT_FALSE(MainPanelController::IsCurrentPanel);
  Back();
  EXPECT_TRUE(Shown("ExitPopup")) << "the press that opens it again does not also close it";
  // Closes the popup opened by the third press, so the loop below starts with nothing open.
  Back();

  // Each popup's close button takes the press, and the press does not open the exit popup.
  for (const char* open : {"SettingBtn", "ChangeScenarBtn", "OrnamentalBtn"}) {
    SCOPED_TRACE(open);
    ASSERT_TRUE(Tap(open));
    Back();
    for (const char* popup : {"SettingPopup", "ChangeScenar", "venueStandsPopUp", "ExitPopup"}) {
      EXPECT_FALSE(Shown(popup)) << popup;
    }
  }

  // A close button that cannot be tapped ignores the key, and the popup stays.
  ASSERT_TRUE(Tap("SettingBtn"));
  // The key works through the popup's close button, so switching that button off is enough to
  // block it. The press must not fall through to the exit popup either.
  Obj("SettingPopup", "Close").GetComponent<engine::Button>()->interactable = false;
  Back();
  EXPECT_TRUE(Shown("SettingPopup"));
  EXPECT_FALSE(Shown("ExitPopup"));
}

TEST_F(MainPanelTest, QuittingAsksToQuitAndSavesTheLeavingTime) {
  clock().Set(*engine::DateTime::Parse("2026-05-04 07:08:09"));
  Back();
  // Invoking the handler directly runs no frame, so the quit request and the saved time are both
  // the work of the click itself.
  Obj("QuitButton").GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(store().GetString("OfflineRewardDataTime", "none"), "2026-05-04 07:08:09");

  // The request is a flag on the application that stays set until cleared. Without this the last
  // check could not tell whether the stay button had asked to quit.
  engine::Application::ClearQuitRequest();
  ASSERT_TRUE(Tap("StayButton"));
  EXPECT_FALSE(Shown("ExitPopup"));
  EXPECT_FALSE(engine::Application::quitRequested());
}

// The two worlds are saved with different values, 11 against 22 coins and no tools level against
// 5, so anything read from the wrong world shows up. The missing tools level of the first world
// must come out as 1.
TEST_F(MainPanelTest, EveryLaunchEntersTheFirstWorldWithItsOwnValues) {
  store().SetFloat("currentCoins_World_1", 11);
  store().SetFloat("currentCoins_World_2", 22);
  store().SetInt("m_iToolsLv_World_2", 5);
  store().SetString("SecenesType", "World_2");
  Restart();
  EXPECT_EQ(store().GetString("SecenesType", ""), "World_1");
  EXPECT_FLOAT_EQ(coins().Coins(), 11);
  EXPECT_EQ(progression().m_iToolsLv(), 1);
  ASSERT_NE(ScenesManager::Instances, nullptr);
  EXPECT_EQ(ScenesManager::Instances->secenesType, SecenesType::World_1);
  EXPECT_TRUE(Shown("WorldRoot_1"));
  for (const char* other : {"WorldRoot_2", "WorldRoot_3", "WorldRoot_4"}) {
    EXPECT_FALSE(Shown(other)) << other;
  }
}

}  // namespace
