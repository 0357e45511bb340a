// The progression state: defaults of a fresh install, the guard on upgrade writes, which values
// are per world, and the offline-reward check at start-up.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "game/economy/MainPanelController.h"
#include "game/tables/DataController.h"
#include "support/GameFixture.h"

namespace {

using engine::DateTime;

// The scene is built but the start-up sequence has not run: a test can set the saved state
// the first frame will see.
class ProgressionTest : public testsupport::GameFixture {
 protected:
  MainPanelController& panel() { return MainPanelController::Instance(); }
};

// One upgrade kind as the tests see it.
struct Kind {
  const char* key;
  int (MainPanelController::*read)();
  void (MainPanelController::*write)(int);
};
const Kind kKinds[] = {
    {"m_iToolsLv_World_1", &MainPanelController::m_iToolsLv, &MainPanelController::Setm_iToolsLv},
    {"m_iSpeedLv_World_1", &MainPanelController::m_iSpeedLv, &MainPanelController::Setm_iSpeedLv},
    {"m_iGarbagelv_World_1", &MainPanelController::m_iGarbagelv,
     &MainPanelController::Setm_iGarbagelv},
};

TEST_F(ProgressionTest, AFreshInstallStartsAtOneWithTheFixedCaps) {
  session->Tick(kDt);
  EXPECT_EQ(panel().m_iToolsLv(), 1);
  EXPECT_EQ(panel().m_iSpeedLv(), 1);
  EXPECT_EQ(panel().m_iGarbagelv(), 1);
  EXPECT_EQ(panel().m_iCurrentLevelUp(), 1);
  EXPECT_EQ(panel().m_ICurrentLevelUpMax(), 30);
  EXPECT_EQ(panel().m_iProgressMaxNumber(), 100);
  EXPECT_EQ(panel().m_iCurrentMaxLevel(), 20);
  EXPECT_FALSE(MainPanelController::IsCurrentPanel);
  EXPECT_EQ(panel().m_iOfflineRewaed(), nullptr) << "no leaving time saved: no offline reward";
}

TEST_F(ProgressionTest, UpgradeWritesStopOnceTheLevelReadIsTwenty) {
  struct Case {
    int stored, written, after;
  };
  for (const Kind& k : kKinds) {
    for (const Case& c : {Case{19, 20, 20}, Case{20, 21, 20}, Case{21, 22, 21}, Case{1, 2, 2}}) {
      store().SetInt(k.key, c.stored);
      (panel().*k.read)();  // a purchase reads the level before it writes it
      (panel().*k.write)(c.written);
      EXPECT_EQ(store().GetInt(k.key, -1), c.after) << k.key << " from " << c.stored;
      EXPECT_EQ((panel().*k.read)(), c.after) << k.key << " from " << c.stored;
    }
  }
}

TEST_F(ProgressionTest, TheGuardLooksAtTheLevelLastSeenNotAtTheCap) {
  panel().Setm_iCurrentMaxLevel(5);  // the guard's 20 is its own number
  panel().m_iToolsLv();
  panel().Setm_iToolsLv(7);
  EXPECT_EQ(store().GetInt("m_iToolsLv_World_1", -1), 7);
  // Twenty written last: the next write is ignored without a read in between.
  panel().Setm_iToolsLv(20);
  panel().Setm_iToolsLv(3);
  EXPECT_EQ(store().GetInt("m_iToolsLv_World_1", -1), 20);
}

TEST_F(ProgressionTest, UpgradeLevelsArePerWorldTheLevelUpIsShared) {
  panel().m_iSpeedLv();
  panel().Setm_iSpeedLv(6);
  panel().Setm_iCurrentLevelUp(12);
  store().SetString("SecenesType", "World_3");
  EXPECT_EQ(panel().m_iSpeedLv(), 1);
  EXPECT_EQ(panel().m_iCurrentLevelUp(), 12);
  panel().Setm_iSpeedLv(2);
  EXPECT_EQ(store().GetInt("m_iSpeedLv_World_3", -1), 2);
  EXPECT_EQ(store().GetInt("m_iSpeedLv_World_1", -1), 6);
  EXPECT_EQ(store().GetInt("CurrentLv", -1), 12);
}

TEST_F(ProgressionTest, OfflineCheckPicksTheLongestThresholdStrictlyPassed) {
  session->Tick(kDt);
  auto& rows = DataController::Instance().OfflineRewardDataList;
  rows.Clear();
  rows.Add(1, {1, 60, 10, 30});
  rows.Add(2, {2, 600, 20, 60});
  rows.Add(3, {3, 3600, 40, 120});
  struct Case {
    double away;  // seconds; negative: the saved time lies that far in the future
    int id;       // 0: none picked
  };
  for (const Case& c :
       {Case{59.5, 0}, Case{60.0, 0}, Case{60.5, 1}, Case{600, 1}, Case{7200, 3}, Case{-7200, 3}}) {
    panel().Setm_iOfflineRewaed(std::nullopt);
    DateTime left = DateTime::FromParts(2026, 3, 1, 8, 0, 0);
    store().SetString("OfflineRewardDataTime", left.ToString());
    clock().Set(left.AddSeconds(c.away));
    panel().OfflineRewaedChecked();
    const OfflineRewardData* got = panel().m_iOfflineRewaed();
    EXPECT_EQ(got ? got->Id : 0, c.id) << c.away << " s away";
  }
}

TEST_F(ProgressionTest, ACheckThatPassesNothingKeepsTheEarlierPick) {
  session->Tick(kDt);
  DateTime left = DateTime::FromParts(2026, 3, 1, 8, 0, 0);
  store().SetString("OfflineRewardDataTime", left.ToString());
  clock().Set(left.AddSeconds(400));
  panel().OfflineRewaedChecked();
  ASSERT_NE(panel().m_iOfflineRewaed(), nullptr);
  EXPECT_EQ(panel().m_iOfflineRewaed()->Id, 2);
  clock().Set(left.AddSeconds(10));
  panel().OfflineRewaedChecked();
  ASSERT_NE(panel().m_iOfflineRewaed(), nullptr);
  EXPECT_EQ(panel().m_iOfflineRewaed()->Id, 2);
}

TEST_F(ProgressionTest, StartUpChecksTheAbsenceOnTheShippedTable) {
  // Two hours and a second away: past the shipped 7200 s step, short of the next.
  DateTime left = DateTime::FromParts(2026, 1, 1, 9, 59, 59);
  store().SetString("OfflineRewardDataTime", left.ToString());
  session->Tick(kDt);
  ASSERT_NE(panel().m_iOfflineRewaed(), nullptr);
  EXPECT_EQ(panel().m_iOfflineRewaed()->Timer, 7200);
  EXPECT_TRUE(LogHas("resume  List  0   2  0"));
}

TEST_F(ProgressionTest, ASceneLoadResetsTheSharedStateAndThePopupFlag) {
  session->Tick(kDt);
  MainPanelController::IsCurrentPanel = true;
  panel().Setm_iProgressMaxNumber(5);
  session->Restart();
  EXPECT_FALSE(MainPanelController::IsCurrentPanel);
  EXPECT_EQ(panel().m_iProgressMaxNumber(), 100);
}

}  // namespace
