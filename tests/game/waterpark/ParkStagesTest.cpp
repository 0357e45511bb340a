// The park stages: which stages a level-up reaches, the build state loaded from the save, the
// flags at start and after a level-up, the build by a tap, and the speed-up of a stage.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ParkFixture.h"
#include "game/presentation/HapticFeedbackController.h"

namespace {

using parktest::ParkFixture;

TEST(WaterParkReachTest, EveryFiveLevelUpsReachOneStageMoreAndThirtyFallsBackToStageOne) {
  struct Case {
    int level, reach;
  };
  const Case cases[] = {{0, 0},  {1, 0},  {4, 0},  {5, 1},  {9, 1},  {10, 2}, {14, 2}, {15, 3},
                        {19, 3}, {20, 4}, {24, 4}, {25, 5}, {29, 5}, {30, 0}, {31, 0}, {99, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(WaterParkWordManager::Reach(c.level), c.reach) << "level-up " << c.level;
  }
}

class ParkStagesTest : public ParkFixture {
 protected:
  // Without zones: the stages' visitors only walk.
  static scene::ParkOptions Quiet() {
    scene::ParkOptions o = Options();
    o.zones = scene::StageZones::None;
    return o;
  }
  LVController& Ctrl(int i) { return *Stage(i).controller; }
  std::string Saved(const char* lv) { return store.GetString(std::string("LVState_") + lv, "-"); }
};

TEST_F(ParkStagesTest, DiscoveryFindsTheStageRootsInChildOrder) {
  Build();
  Frames(1);
  ASSERT_EQ(WaterParkWordManager::Instances, wordManager);
  ASSERT_EQ(wordManager->lvPark.size(), 6u);
  EXPECT_EQ(wordManager->lvPark[0]->name, "LV1");
  EXPECT_EQ(wordManager->GetLvPark(LV::lv3), &Ctrl(2));
  EXPECT_EQ(wordManager->GetLvPark(LV::lv7), nullptr);
  EXPECT_EQ(wordManager->GetLvParkStates(LV::lv7), LVState::UnBuild) << "no stage: unbuilt";
  EXPECT_FALSE(wordManager->GetFlagStates(LV::lv7));
}

TEST_F(ParkStagesTest, TheSavedStateDecidesTheLookUnlessTheEditorSaysDefault) {
  struct Case {
    LVState editor;
    std::optional<std::string> saved;
    LVState state;
    bool builtLook;
  };
  const Case cases[] = {
      {LVState::UnBuild, std::nullopt, LVState::UnBuild, false},
      {LVState::Build, std::nullopt, LVState::UnBuild, false},  // nothing saved: unbuilt
      {LVState::Default, std::nullopt, LVState::Default, true},
      {LVState::Default, "Build", LVState::Default, true},  // Default is kept
      {LVState::Default, "UnBuild", LVState::Default, true},
      {LVState::UnBuild, "Build", LVState::Build, true},
      {LVState::Build, "UnBuild", LVState::UnBuild, false},
      {LVState::UnBuild, "Default", LVState::Default, true},  // any other text stands
      {LVState::UnBuild, "rubbish", LVState::Default, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(LVStateName(c.editor)) + " / " + c.saved.value_or("(none)"));
    NewScene();
    if (c.saved) store.SetString("LVState_lv2", *c.saved);
    scene::ParkOptions o = Quiet();
    o.editorStates[1] = c.editor;
    Build(o);
    Frames(1);
    EXPECT_EQ(Ctrl(1).LVState, c.state);
    EXPECT_EQ(Ctrl(1).buildLook()->activeSelf(), c.builtLook);
    EXPECT_EQ(Ctrl(1).unbuildLook()->activeSelf(), !c.builtLook);
    EXPECT_EQ(Saved("lv2"), c.saved.value_or("-")) << "loading saves nothing";
  }
}

TEST_F(ParkStagesTest, StartShowsTheFlagsOfUnbuiltStagesInReach) {
  struct Case {
    int level;
    bool stage2Built;
    bool flag2, flag3;
  };
  const Case cases[] = {
      {1, false, false, false},  {5, false, true, false},
      {10, false, true, true},   {10, true, false, true},  // a built stage shows no flag
      {30, false, false, false},                           // at 30 only stage 1 is looked at
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level-up " + std::to_string(c.level));
    NewScene();
    store.SetInt("CurrentLv", c.level);
    if (c.stage2Built) store.SetString("LVState_lv2", "Build");
    Build(Quiet());
    Frames(1);
    EXPECT_FALSE(Stage(0).flag->activeSelf()) << "stage 1 is Default";
    EXPECT_EQ(Stage(1).flag->activeSelf(), c.flag2);
    EXPECT_EQ(Stage(2).flag->activeSelf(), c.flag3);
  }
}

TEST_F(ParkStagesTest, LevelUpFiveFlagsStageTwoAndATapBuildsIt) {
  Build(Quiet());
  Frames(1);
  ASSERT_FALSE(wordManager->GetFlagStates(LV::lv2));

  wordManager->LvUpStateCallBack(5);
  EXPECT_TRUE(wordManager->GetFlagStates(LV::lv2));
  EXPECT_FALSE(wordManager->GetFlagStates(LV::lv3)) << "stage 3 is out of reach";
  EXPECT_FALSE(wordManager->GetFlagStates(LV::lv1)) << "a Default stage never shows its flag";

  wordManager->LvUpClickFlagCallBack(LV::lv2);
  LVController& c = Ctrl(1);
  EXPECT_EQ(c.LVState, LVState::Build);
  EXPECT_FALSE(wordManager->GetFlagStates(LV::lv2));
  EXPECT_TRUE(c.buildLook()->activeSelf());
  EXPECT_FALSE(c.unbuildLook()->activeSelf());
  EXPECT_EQ(Saved("lv2"), "Build");
  EXPECT_TRUE(Stage(1).smoke->isPlaying()) << "smoke at once";
  EXPECT_FALSE(Stage(1).fireworks->activeSelf());
  const auto& pulses = HapticFeedbackController::Instances().pulses();
  ASSERT_EQ(pulses.size(), 1u);
  EXPECT_EQ(pulses[0], AndroidFeedbackType::Strong);
  EXPECT_TRUE(manager->IsInvoking("InstantiateLv2Player")) << "the stage's visitors start";

  Advance(1.9f);
  EXPECT_FALSE(Stage(1).fireworks->activeSelf());
  EXPECT_EQ(manager->PlayerPools_Lv2.size(), 6u) << "first after 0.8 s, then every 0.2 s";
  Advance(0.2f);
  EXPECT_TRUE(Stage(1).fireworks->activeSelf()) << "fireworks 2 s after the build";

  // A second tap finds the stage built: nothing more happens.
  wordManager->LvUpClickFlagCallBack(LV::lv2);
  EXPECT_EQ(pulses.size(), 1u);
}

TEST_F(ParkStagesTest, TapsThatDoNotBuild) {
  scene::ParkOptions o = Quiet();
  o.editorStates[5] = LVState::Default;
  Build(o);
  Frames(1);
  wordManager->LvUpClickFlagCallBack(LV::lv2);  // unbuilt, but no flag
  EXPECT_EQ(Ctrl(1).LVState, LVState::UnBuild);
  // A flag switched on by hand on a Default stage does not make it buildable.
  Stage(5).flag->SetActive(true);
  wordManager->LvUpClickFlagCallBack(LV::lv6);
  EXPECT_EQ(Ctrl(5).LVState, LVState::Default);
  wordManager->LvUpClickFlagCallBack(LV::lv7);  // no such stage
  EXPECT_TRUE(HapticFeedbackController::Instances().pulses().empty());
  EXPECT_EQ(store.GetString("LVState_lv2", "-"), "-");
}

TEST_F(ParkStagesTest, SpeedUpOfAStage) {
  Build(Quiet());
  Frames(1);
  LVController& c = Ctrl(0);

  // The tap burst: the frame plays "cube" and the speed effect restarts at normal speed.
  Stage(0).speed->SetPlaybackSpeed(4);
  c.OnPlayFrameAnima(LV::lv1, true);
  EXPECT_EQ(Stage(0).frameAnima->currentState(), "cube");
  EXPECT_TRUE(Stage(0).speed->isPlaying());
  EXPECT_EQ(Stage(0).speed->playbackSpeed(), 1);
  EXPECT_TRUE(manager->IsInvoking("PlayerLv1InCloseSpeed")) << "the burst ends by itself";
  EXPECT_EQ(manager->root, Stage(0).controller->FrameStrategy);

  // The speed reward's boost on a built stage: the effect runs four times as fast.
  c.OnPlayFrameAnima(LV::lv1, false);
  EXPECT_EQ(Stage(0).speed->playbackSpeed(), 4);

  // On an unbuilt stage the boost leaves the effect alone.
  Ctrl(1).OnPlayFrameAnima(LV::lv2, false);
  EXPECT_FALSE(Stage(1).speed->isPlaying());

  // Without a frame animation a stage takes no part at all.
  Ctrl(2).FrameAnima = nullptr;
  Ctrl(2).OnPlayFrameAnima(LV::lv3, true);
  EXPECT_FALSE(Stage(2).speed->isPlaying());
  EXPECT_FALSE(manager->IsInvoking("PlayerLv3InCloseSpeed"));
}

}  // namespace
