// The water park in the game's own scene, with the shipped tables: stage 1 earns from a fresh
// start and level-up 5 lets the player build stage 2, with the whole game around the park (the
// park's own tests build the park alone, through the same builder).
#include <gtest/gtest.h>

#include <string>

#include "engine/present/HudText.h"
#include "game/waterpark/LVController.h"
#include "game/waterpark/PlayerManager.h"
#include "game/waterpark/WaterParkWordManager.h"
#include "support/GameFixture.h"

namespace {

// The scene is started by each test, after it has set up the save.
class ParkSessionTest : public testsupport::GameFixture {
 protected:
  ParkSessionTest() : GameFixture(false) {}
  WaterParkWordManager& Park() { return *WaterParkWordManager::Instances; }
  const engine::HudLabelHistory& Labels() { return Park().HUDRoot->shown(); }
};

TEST_F(ParkSessionTest, StageOneEarnsFromAFreshStart) {
  session->Start();
  Advance(120);
  ASSERT_FALSE(Labels().empty()) << "stage 1's visitors ride and pay";
  EXPECT_EQ(Labels().front().text, "+12.50K");
  EXPECT_GE(store().GetFloat("currentCoins_World_1", 0), 12.5f * Labels().size());
  for (int i = 1; i < 6; ++i) {
    EXPECT_EQ(Park().GetLvParkStates(static_cast<LV>(i)), LVState::UnBuild);
    EXPECT_TRUE(PlayerManager::Instance->QueueList(i).empty());
  }
}

TEST_F(ParkSessionTest, LevelUpFiveLetsThePlayerBuildStageTwo) {
  store().SetInt("CurrentLv", 5);
  session->Start();
  session->Tick(kDt);
  ASSERT_TRUE(Park().GetFlagStates(LV::lv2));
  Park().LvUpClickFlagCallBack(LV::lv2);
  EXPECT_EQ(store().GetString("LVState_lv2", ""), "Build");
  EXPECT_TRUE(PlayerManager::Instance->IsInvoking("InstantiateLv2Player"));
  Advance(3);
  EXPECT_FALSE(PlayerManager::Instance->QueueList(1).empty()) << "stage 2's visitors come";
}

}  // namespace
