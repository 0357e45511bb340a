// The visitor manager: when spawn timers start, how much of a wave is seen, the reveal after a
// speed upgrade, the tap bursts and the two side queues.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParkFixture.h"
#include "engine/core/Debug.h"
#include "game/economy/ItemButton.h"

namespace {

using engine::GameObject;
using parktest::ParkFixture;

// Builds a park scene, lets simulated time pass and compares the visitor manager's lists, named
// timers and visitor effects with the expected ones. Saved levels and table values are written
// before the build, because the start-up decides from them which timers run. BuildQuiet suits
// tests that watch waves or queues grow, BuildStill those that admit a rider by calling its
// trigger handler. Tests that need an exact queue stop the spawn timers and call Spawn themselves.
// Loops over cases begin with NewScene, so that a case starts from its own park.
class PlayerManagerTest : public ParkFixture {
 protected:
  // A park without zones: nobody is admitted, so waves only grow.
  void BuildQuiet(scene::ParkOptions o = Options()) {
    o.zones = scene::StageZones::None;
    Build(o);
    // One frame runs the start-up; after it IsInvoking can already tell which spawn timers were
    // started.
    Frames(1);
  }
  // The park with its rides standing still: a rider admitted by hand waits at the entrance.
  void BuildStill() {
    scene::ParkOptions o = Options();
    o.rides = scene::RideMotion::Still;
    Build(o);
    Frames(1);
    // Without this the timer would go on adding visitors behind those a test spawns by hand.
    StopSpawnTimers();
  }
};

TEST_F(PlayerManagerTest, AWaveShowsOnlyItsFirstQueueCountVisitors) {
  struct Case {
    float queueCount;
    std::size_t visible;
  };
  // Visitor n is seen while n <= QueueCount. With 2.5 visitor 2 is seen and visitor 3 is not,
  // since 3 > 2.5. With 20 the wave's own length of 16 is the limit.
  const Case cases[] = {{3, 3}, {2.5f, 2}, {0, 0}, {20, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE("QueueCount " + std::to_string(c.queueCount));
    NewScene();
    SetSpeedLv(7);
    // The count is written to row 7, the speed level just set, so the test also shows that the
    // manager reads the row of the current level.
    SetQueueCount(7, c.queueCount);
    BuildQuiet();  // stage 1 is Default: its timer starts at once
    ASSERT_TRUE(manager->IsInvoking("InstantiateLv1Player"));
    // The first step comes after 0.8 s and the others 0.2 s apart, so the sixteenth falls at 0.8 +
    // 3.0 = 3.8 s.
    Advance(0.8f + 15 * 0.2f);  // sixteen spawn steps
    auto& queue = manager->PlayerPools_Lv1;
    ASSERT_EQ(queue.size(), 16u);
    for (std::size_t k = 0; k < queue.size(); ++k) {
      EXPECT_EQ(Shown(*queue[k]), k < c.visible) << "visitor " << k + 1;
      EXPECT_EQ(Model(*queue[k]).currentState(), "walk") << "every spawn step: all walk";
    }
    // A full wave does not stop the timer by itself; the step that finds sixteen visitors does.
    EXPECT_TRUE(manager->IsInvoking("InstantiateLv1Player"));
    Advance(0.2f);  // the 17th step only cancels
    EXPECT_EQ(queue.size(), 16u);
    EXPECT_FALSE(manager->IsInvoking("InstantiateLv1Player"));
    EXPECT_EQ(LiveChildren(*Stage(0).pointRoot), 16);
  }
}

TEST_F(PlayerManagerTest, ASpawnTimerStartsOnlyWhereTheStageStateAllowsIt) {
  struct Case {
    int stage;
    LVState editor;
    const char* saved;
    bool starts;
  };
  // Default starts a timer for stage 1 alone. A saved "Build" starts a stage even though its
  // editor state is UnBuild.
  const Case cases[] = {
      {0, LVState::Default, nullptr, true},  {0, LVState::UnBuild, "Build", true},
      {0, LVState::UnBuild, nullptr, false}, {1, LVState::Default, nullptr, false},
      {1, LVState::UnBuild, "Build", true},  {1, LVState::UnBuild, nullptr, false},
      {5, LVState::UnBuild, "Build", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage + 1) + " " + LVStateName(c.editor) + " / " +
                 (c.saved ? c.saved : "(none)"));
    NewScene();
    if (c.saved)
      store.SetString(std::string("LVState_") + LVName(static_cast<LV>(c.stage)), c.saved);
    scene::ParkOptions o = Options();
    // Stage 1 would start by its Default state and spoil the check that no timer but the case's
    // own runs. The next line overrides this again when the case is about stage 1.
    o.editorStates[0] = LVState::UnBuild;
    o.editorStates[static_cast<std::size_t>(c.stage)] = c.editor;
    BuildQuiet(o);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(manager->IsInvoking(ParkStage::Of(i).spawnStep), i == c.stage && c.starts)
          << "stage " << i + 1;
    }
  }
  // A stage without a stage root never starts.
  NewScene();
  // Stage 3 is saved as built, so its missing root is what keeps the timer from starting.
  store.SetString("LVState_lv3", "Build");
  scene::ParkOptions o = Options();
  o.stageRoots = 2;
  BuildQuiet(o);
  EXPECT_FALSE(manager->IsInvoking("InstantiateLv3Player"));
  manager->InitPlayerAction("Singlen", LV::lv7);  // outside the park: nothing
  // The loop begins at stage 2, because stage 1 is Default here and its timer rightly runs.
  for (int i = 1; i < 6; ++i) EXPECT_FALSE(manager->IsInvoking(ParkStage::Of(i).spawnStep));
}

TEST_F(PlayerManagerTest, ASpeedUpgradeRevealsOneHiddenVisitorPerStage) {
  SetQueueCount(1, 1);
  BuildQuiet();
  StopSpawnTimers();
  // With QueueCount 1 the second and third visitors exist in the queue but are not shown.
  std::vector<GameObject*> one = Spawn(0, 3);  // one seen, two hidden
  std::vector<GameObject*> two = Spawn(1, 1);  // seen: nothing to reveal
  ASSERT_TRUE(Shown(*one[0]));
  ASSERT_FALSE(Shown(*one[1]));
  ASSERT_TRUE(Shown(*two[0]));

  ASSERT_TRUE(ItemButton::OnSpeedQueueLvUp) << "the manager hooks into the speed upgrade";
  ItemButton::OnSpeedQueueLvUp();
  EXPECT_TRUE(Shown(*one[1]));
  // The particle effect marks the visitor just revealed; those seen before must not play it, as
  // the checks below show.
  EXPECT_TRUE(Behaviour(*one[1]).QueuePlayerInSystem->isPlaying());
  EXPECT_FALSE(Shown(*one[2])) << "one per stage and upgrade";
  EXPECT_FALSE(Behaviour(*one[0]).QueuePlayerInSystem->isPlaying());
  EXPECT_FALSE(Behaviour(*two[0]).QueuePlayerInSystem->isPlaying());

  // A direct call does the same as the hook and takes the next hidden visitor in queue order.
  manager->QueueLvUp();
  EXPECT_TRUE(Shown(*one[2]));
}

TEST_F(PlayerManagerTest, ATapBurstWithoutRiderSpeedsUpTheSeenQueueForHalfASecond) {
  SetQueueCount(1, 1);
  BuildQuiet();
  StopSpawnTimers();
  std::vector<GameObject*> q = Spawn(0, 2);
  Rotation& spin = *Stage(0).frameRotation;
  GameObject* frame = Stage(0).controller->FrameStrategy;

  // The true asks for a burst that ends by itself; the speed reward passes false and gets no end.
  manager->PlayerLv1InOPenSpeed(frame, true);
  EXPECT_EQ(spin.speed, 1) << "no rider: the frame keeps its speed";
  EXPECT_TRUE(SpeedOn(*q[0]));
  EXPECT_FALSE(SpeedOn(*q[1])) << "hidden visitors get no speed effect";
  Advance(0.45f);
  EXPECT_TRUE(SpeedOn(*q[0]));
  Advance(0.1f);
  EXPECT_FALSE(SpeedOn(*q[0])) << "the burst ends after 0.5 s";

  // Two bursts 0.1 s apart: the second cancels the first's end and runs its own 0.5 s.
  manager->PlayerLv1InOPenSpeed(frame, true);
  Advance(0.1f);
  manager->PlayerLv1InOPenSpeed(frame, true);
  // Now 0.55 s after the first burst but 0.45 s after the second: an end still pending from the
  // first would have switched the effect off at 0.5 s.
  Advance(0.45f);
  EXPECT_TRUE(SpeedOn(*q[0])) << "0.55 s after the first burst";
  Advance(0.1f);
  EXPECT_FALSE(SpeedOn(*q[0]));
  EXPECT_FALSE(manager->IsInvoking("PlayerLv1InCloseSpeed"));
}

TEST_F(PlayerManagerTest, ATapBurstSpeedsUpTheRiderByStage) {
  struct Case {
    int stage;
    bool riderEffect;
    float frameBefore, frameOn, frameOff;
    float burst;
  };
  // Where the frame is boosted, it runs at 1.5 times its resting speed: 1 becomes 1.5 in stage 1
  // and 2 becomes 3 in stage 6.
  const Case cases[] = {
      {0, true, 1, 1.5f, 1, 0.5f},
      {1, true, 1, 1, 1, 0.2f},  // the frame of stages 2 to 5 does not change
      {5, false, 2, 3, 2, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage + 1));
    NewScene();
    SetBuilt(c.stage);
    BuildStill();
    std::vector<GameObject*> q = Spawn(c.stage, 1);
    // The rides stand still, so the rider is admitted by handing its own stage's Queue zone to the
    // handler.
    Behaviour(*q[0]).OnTriggerEnter(ZoneCollider(c.stage, parktest::kQueue));
    ASSERT_EQ(manager->RiderList(c.stage).size(), 1u);
    // A frame that does not spin gets a Rotation here, to show that its boost leaves it alone.
    if (!Stage(c.stage).frameRotation) {
      Stage(c.stage).frameRotation =
          Stage(c.stage).controller->FrameStrategy->AddComponent<Rotation>();
      Stage(c.stage).frameRotation->speed = 1;
    }
    Rotation& spin = *Stage(c.stage).frameRotation;
    ASSERT_EQ(spin.speed, c.frameBefore);

    Stage(c.stage).controller->OnPlayFrameAnima(static_cast<LV>(c.stage), true);
    EXPECT_EQ(Path(*q[0]).timeScale(), 1.5f);
    EXPECT_EQ(SpeedOn(*q[0]), c.riderEffect);
    EXPECT_EQ(spin.speed, c.frameOn);
    // The two checks bracket the end of the burst: for 0.2 s they fall at 0.15 s and 0.25 s.
    Advance(c.burst - 0.05f);
    EXPECT_EQ(Path(*q[0]).timeScale(), 1.5f);
    Advance(0.1f);
    EXPECT_EQ(Path(*q[0]).timeScale(), 1);
    EXPECT_FALSE(SpeedOn(*q[0]));
    EXPECT_EQ(spin.speed, c.frameOff);
  }
}

TEST_F(PlayerManagerTest, TheSpeedRewardsBoostHasNoEndOfItsOwn) {
  BuildStill();
  std::vector<GameObject*> q = Spawn(0, 1);
  Behaviour(*q[0]).OnTriggerEnter(ZoneCollider(0, parktest::kQueue));
  for (int f = 0; f < 60; ++f) {
    // Repeating the boost in each frame must not add up: the time scale stays at 1.5 after 60
    // calls.
    Stage(0).controller->OnPlayFrameAnima(LV::lv1, false);
    Frames(1);
  }
  EXPECT_EQ(Path(*q[0]).timeScale(), 1.5f);
  EXPECT_FALSE(manager->IsInvoking("PlayerLv1InCloseSpeed"));
  // Since no closing step was scheduled, the caller has to end the boost.
  manager->PlayerLv1InCloseSpeed();
  EXPECT_EQ(Path(*q[0]).timeScale(), 1);
}

// Keeps the list's order. A name without a parenthesis stays whole, because find then returns
// npos.
std::vector<std::string> Names(const PlayerManager::VisitorList& list) {
  std::vector<std::string> out;
  // An instance is named after its template, with "(Clone)".
  for (const auto& v : list) out.push_back(v->name.substr(0, v->name.find('(')));
  return out;
}

TEST_F(PlayerManagerTest, SideQueuesPickTheirTemplatesByBands) {
  scene::ParkOptions o = Options();
  // Nobody can touch an end of line, so the queues grow undisturbed through the template bands.
  o.sideQueueEnds = scene::SideQueueEnds::None;
  BuildQuiet(o);
  const int scenery = LiveChildren(*queueRoot);  // the booth
  Advance(13 * 0.2f);
  std::vector<std::string> left, right;
  // Visitors 0 to 3 use template 0, 4 to 7 template 1, 8 and 9 template 2, and 10 to 12 template
  // 3. The right side counts down from 3, so visitor 4 is QueueLeft1 and QueueRight2.
  for (int k : {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3}) {
    left.push_back("QueueLeft" + std::to_string(k));
    right.push_back("QueueRight" + std::to_string(3 - k));
  }
  EXPECT_EQ(Names(manager->QueuePlayerPoolsLeft), left);
  EXPECT_EQ(Names(manager->QueuePlayerPoolsRight), right);
  EXPECT_EQ(manager->indexLeft, 13);
  EXPECT_EQ(LiveChildren(*queueRoot) - scenery, 26);

  // Without an end of line the queues stop at the safety cap.
  Advance(10);
  EXPECT_EQ(manager->QueuePlayerPoolsLeft.size(),
            static_cast<std::size_t>(PlayerManager::kSideQueueCap));
  EXPECT_FALSE(manager->IsInvoking("InstantiateQueuePlayerLeft"));
  EXPECT_FALSE(manager->IsInvoking("InstantiateQueuePlayerRight"));
}

TEST_F(PlayerManagerTest, ASideQueueStandsStillOnceItsEndOfLineIsTouched) {
  BuildQuiet();
  // At 0.2 s a step, 4 s would give about 20 visitors; fewer show that the touch stopped the
  // timer.
  Advance(4);
  for (auto* list : {&manager->QueuePlayerPoolsLeft, &manager->QueuePlayerPoolsRight}) {
    ASSERT_FALSE(list->empty());
    std::size_t n = list->size();
    EXPECT_LT(n, 20u) << "the first visitor reaches the end within a few seconds";
    for (auto& v : *list) {
      EXPECT_FALSE(v->GetComponent<engine::PathTween>()->IsPlaying());
      EXPECT_EQ(
          v->transform().GetChild(0)->gameObject().GetComponent<engine::Animator>()->currentState(),
          "idle");
    }
  }
  EXPECT_FALSE(manager->IsInvoking("InstantiateQueuePlayerLeft"));
  EXPECT_FALSE(manager->IsInvoking("InstantiateQueuePlayerRight"));
}

}  // namespace
