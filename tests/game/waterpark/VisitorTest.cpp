// A park visitor: admission and the ride start, the zones of other stages, the end of a ride
// and its ticket, the fall chance and the fall sequence of each stage, and the dropping of a
// wave's hidden rest.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ParkFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/economy/CoinsController.h"
#include "game/rewards/CountdownTimeController.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using parktest::ParkFixture;
using parktest::Zone;

// Plays a visitor's life in a park whose rides stand still: spawning, admission, the ride's end or
// a fall, and what this does to the queue, the coins and the label. BuildStage prepares one stage
// and stops the timers, Spawn adds visitors, and Enter passes a zone's collider to the visitor's
// handler, so that a test chooses the order of events without waiting for the walk. A visitor must
// enter Queue to become the rider before its ride can end or its fall free the queue. Removed
// visitors are watched through Ref, since a plain pointer would dangle.
class VisitorTest : public ParkFixture {
 protected:
  // The park with its rides standing still, so riders wait at the entrance until a test sends
  // them on.
  static scene::ParkOptions StillRides() {
    scene::ParkOptions o = Options();
    o.rides = scene::RideMotion::Still;
    return o;
  }
  // Stage `stage` built, the start-up's timers stopped.
  void BuildStage(int stage, float queueCount = 3) {
    // Stage 1 runs from its default state; the others need a saved built state, and it has to be
    // there before Build.
    if (stage > 0) SetBuilt(stage);
    SetQueueCount(1, queueCount);
    Build(StillRides());
    Frames(1);
    // The queue then holds just the visitors a test spawns, and a running spawn timer later in a
    // test means that a new wave was started.
    StopSpawnTimers();
  }
  // Calls the handler directly: the visitor is not moved and no physics contact is needed.
  void Enter(GameObject& v, int stage, Zone z) {
    Behaviour(v).OnTriggerEnter(ZoneCollider(stage, z));
  }
  // Ticks to the first frame at or after t. The small tolerance keeps rounding in the summed frame
  // times from adding one frame too many.
  void AdvanceTo(double t) {
    while (scene->time().time < t - 1e-9) scene->Tick(kDt);
  }
};

TEST_F(VisitorTest, AVisitorSetsOffAtItsOwnPaceInItsStagesGait) {
  BuildStage(1);
  std::set<std::string> gaits[2];
  for (int stage : {0, 1}) {
    // Twelve visitors per stage give the random gait enough draws to show both of its values.
    for (int k = 0; k < 12; ++k) {
      GameObject& v = *Spawn(stage, 1)[0];
      EXPECT_FALSE(Behaviour(v).PlayerSpeedSystem->activeSelf());
      const float pace = Behaviour(v).animator->speed;
      EXPECT_GE(pace, 1);
      EXPECT_LE(pace, 2.5f);
      gaits[stage].insert(Model(v).currentState());
    }
  }
  EXPECT_EQ(gaits[0], std::set<std::string>{"walk_1"}) << "stage 1 always starts in walk_1";
  EXPECT_EQ(gaits[1], (std::set<std::string>{"walk", "walk_1"})) << "the others by a draw";
}

TEST_F(VisitorTest, TheFrontVisitorIsAdmittedAndTheQueueWaitsBehindIt) {
  SetQueueCount(1, 3);
  Build(StillRides());
  Advance(3.2f);  // the first visitor has walked into the Queue zone
  auto& queue = manager->PlayerPools_Lv1;
  auto& riders = manager->Lv1_In;
  ASSERT_EQ(riders.size(), 1u);
  GameObject& rider = *riders[0];
  EXPECT_EQ(rider.name, "PlayerLv1(Clone)");
  // It stops as its body touches the zone: within the zone's and its own half widths.
  const Vector3 entrance = ZoneAt(0, parktest::kQueue);
  const float touching = 1.0f;
  EXPECT_NEAR(glm::distance(InStage(0, rider), entrance), 0, touching);
  EXPECT_FALSE(manager->IsInvoking("InstantiateLv1Player")) << "admission ends the wave";
  const std::size_t waiting = queue.size();
  // More visitors wait than QueueCount shows, so the back of the queue, checked below, is a hidden
  // one that has to stand still as well.
  ASSERT_GT(waiting, 3u);
  for (auto* v : {&rider, queue[0].get(), queue.back().get()}) {
    EXPECT_FALSE(Path(*v).IsPlaying());
    EXPECT_EQ(Model(*v).currentState(), "idle");
  }
  // Nothing but a seat may send the stage 1 rider off, so time alone must change neither its place
  // nor the queue.
  Advance(2);
  EXPECT_EQ(queue.size(), waiting);
  EXPECT_NEAR(glm::distance(InStage(0, rider), entrance), 0, touching) << "stage 1 waits";

  // A seat reaches the ride-start zone: the rider sets off, the queue stays.
  GameObject& seat = scene->CreateObject("Seat");
  // The ride-start zone reacts to its own tag, so the seat borrows it; the collider and rigidbody
  // let the physics step report the contact.
  seat.tag = Stage(0).rideStartEvents->Tags;
  seat.AddComponent<engine::BoxCollider>(engine::Vector3(0.3f, 0.3f, 0.3f));
  seat.AddComponent<engine::Rigidbody>();
  seat.transform().SetPosition(Stage(0).rideStartEvents->transform().position());
  Frames(2);
  EXPECT_TRUE(Path(rider).IsPlaying());
  EXPECT_EQ(Model(rider).currentState(), "walk");
  EXPECT_FALSE(Path(*queue[0]).IsPlaying());
  EXPECT_TRUE(Stage(0).rideSplash[1]->isPlaying());
}

TEST_F(VisitorTest, StagesTwoAndThreeStartTheRideAtAdmission) {
  // Stage 4 is the counterexample: its rider is admitted but, unlike those of stages 2 and 3,
  // stays idle at the entrance.
  for (int stage : {1, 2, 3}) {
    SCOPED_TRACE("stage " + std::to_string(stage + 1));
    NewScene();
    BuildStage(stage);
    std::vector<GameObject*> q = Spawn(stage, 2);
    Enter(*q[0], stage, parktest::kQueue);
    EXPECT_EQ(Path(*q[0]).IsPlaying(), stage != 3);
    EXPECT_EQ(Model(*q[0]).currentState(), stage != 3 ? "walk" : "idle");
    EXPECT_FALSE(Path(*q[1]).IsPlaying());
  }
}

TEST_F(VisitorTest, ZonesOfAnotherStageAreNotHeard) {
  BuildStage(1);
  std::vector<GameObject*> q = Spawn(0, 1);
  // The foreign Veer zone gets a turn of its own; at 0 degrees a visitor that wrongly obeyed it
  // would look the same as one that ignored it.
  Stage(1).zone[parktest::kVeer]->transform().SetEulerAngles({0, 90, 0});
  for (Zone z : {parktest::kQueue, parktest::kVeer, parktest::kDestroy, parktest::kEndGame}) {
    Enter(*q[0], 1, z);
  }
  EXPECT_TRUE(manager->Lv1_In.empty());
  EXPECT_TRUE(manager->Lv2_In.empty());
  EXPECT_EQ(manager->PlayerPools_Lv1.size(), 1u);
  // The foreign EndGame zone would have paid a ticket had it been heard.
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(Path(*q[0]).IsPlaying());
  EXPECT_NEAR(Behaviour(*q[0]).transform().eulerAngles().y, 0, 1e-3f);

  // The own stage's Veer turns it.
  Stage(0).zone[parktest::kVeer]->transform().SetEulerAngles({0, 90, 0});
  Enter(*q[0], 0, parktest::kVeer);
  EXPECT_NEAR(Behaviour(*q[0]).transform().eulerAngles().y, 90, 1e-3f);
}

TEST_F(VisitorTest, ATicketPaysTheGarbageLevelsPriceDoubledWhileTheDoubleIncomeRuns) {
  const engine::Color yellow{1, 0.92f, 0.016f, 1};
  const engine::Color orange = engine::Color::FromBytes(255, 136, 0, 255);
  struct Case {
    const char* name;
    bool doubled;
    float price;     // 0: the shipped price of garbage level 1 (12.5)
    float progress;  // progress before the ride (LvExperience of level-up 1 is 135)
    float coins, progressAfter;
    const char* text;
    bool orangeLabel;
  };
  // The bar is checked before a ticket is added, and the sum is not cut off: 134 is below 135, so
  // it becomes 134 + 12.5 = 146.5, while a bar already at 135 stays there. The coins are paid in
  // both cases. The doubled ticket gives 12 * 2 = 24 for coins and progress alike.
  const Case cases[] = {
      {"plain", false, 0, 0, 12.5f, 12.5f, "+12.50K", false},
      {"doubled", true, 12, 0, 24, 24, "+24.00K", true},
      {"bar full", false, 0, 135, 12.5f, 135, "+12.50K", false},
      {"bar nearly full", false, 0, 134, 12.5f, 146.5f, "+12.50K", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    BuildStage(0);
    // Replaces the shipped price of garbage level 1; a price of 0 leaves that row as it is.
    if (c.price > 0) DataController::Instance().TicketsDataList.Add(1, {1, c.price, 1});
    // Against its name, Off is true while the double income runs.
    CountdownTimeController::Off = c.doubled;
    store.SetFloat("percent_World_1", c.progress);
    std::vector<GameObject*> q = Spawn(0, 1);
    // Admission first, so that the visitor reaches the end of the ride as the rider.
    Enter(*q[0], 0, parktest::kQueue);
    Enter(*q[0], 0, parktest::kEndGame);
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Progress(), c.progressAfter);
    ASSERT_EQ(hud->shown().size(), 1u);
    const engine::HudLabelRecord& label = hud->shown()[0];
    EXPECT_EQ(label.text, c.text);
    EXPECT_EQ(label.anchorName, "EndGame");
    EXPECT_EQ(label.color, c.orangeLabel ? orange : yellow);
    EXPECT_EQ(label.size, c.orangeLabel ? 120 : 100);
    EXPECT_EQ(label.speed, 1);
    EXPECT_EQ(label.acceleration, 1);
    EXPECT_EQ(label.accelerationScale, 1);
    EXPECT_EQ(label.direction, engine::HudDirection::Up);
  }
}

TEST_F(VisitorTest, TheEndOfARideResumesTheQueueOrStartsANewWave) {
  struct Case {
    const char* name;
    float queueCount;
    bool queueKept, newWave;
  };
  // Two visitors behind the rider: seen (QueueCount 3) or hidden (QueueCount 1).
  const Case cases[] = {{"seen visitors wait", 3, true, false},
                        {"only hidden visitors wait", 1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    BuildStage(0, c.queueCount);
    std::vector<GameObject*> q = Spawn(0, 3);
    // A Ref turns false once its object is destroyed, so it can be asked after the removal, when
    // q[1] and q[2] may no longer be used.
    Ref<GameObject> behind1 = q[1], behind2 = q[2];
    Enter(*q[0], 0, parktest::kQueue);
    ASSERT_FALSE(Path(*q[1]).IsPlaying());
    Enter(*q[0], 0, parktest::kEndGame);
    EXPECT_TRUE(manager->Lv1_In.empty());
    EXPECT_EQ(manager->PlayerPools_Lv1.size(), c.queueKept ? 2u : 0u);
    EXPECT_EQ(manager->IsInvoking("InstantiateLv1Player"), c.newWave);
    if (c.queueKept) {
      EXPECT_TRUE(Path(*q[1]).IsPlaying()) << "the queue walks on";
    }
    EXPECT_EQ(Coins(), 12.5f) << "the ride pays either way";
    // The lists change at once, but the objects themselves are gone only after the next frame.
    Frames(1);
    EXPECT_EQ(static_cast<bool>(behind1), c.queueKept);
    EXPECT_EQ(static_cast<bool>(behind2), c.queueKept);
  }
  // The Destroy zone removes the visitor from the lists and the scene.
  std::vector<GameObject*> q = Spawn(0, 1);
  Ref<GameObject> v = q[0];
  Enter(*q[0], 0, parktest::kDestroy);
  EXPECT_TRUE(manager->PlayerPools_Lv1.empty());
  Frames(1);
  EXPECT_FALSE(v);
}

TEST_F(VisitorTest, TheFallChanceIsTheToolsLevelsCapacity) {
  BuildStage(0);
  std::vector<GameObject*> q = Spawn(0, 1);
  PlayerWaterPark& b = Behaviour(*q[0]);
  SetCapacity(1, 0);
  // The comparison is strict, so with Capacity 0 even a roll of exactly 0 misses.
  for (int k = 0; k < 200; ++k) Enter(*q[0], 0, parktest::kDeath);
  EXPECT_EQ(b.playerState, PlayerState::Default) << "Capacity 0: nobody falls";
  EXPECT_FALSE(b.IsInvoking("Death"));

  // A known roll: a Capacity equal to it misses, one just above it hits.
  const std::uint64_t seed = 777;
  // A generator with the same seed yields the first value that Random will give after InitState,
  // so the roll is known beforehand.
  const float roll = engine::Rng(seed).Value01();
  SetCapacity(1, roll);
  engine::Random::InitState(seed);
  Enter(*q[0], 0, parktest::kDeath);
  EXPECT_EQ(b.playerState, PlayerState::Default);
  // The next larger float is the smallest Capacity that still hits this roll, which pins down roll
  // < Capacity.
  SetCapacity(1, std::nextafter(roll, 2.0f));
  engine::Random::InitState(seed);
  Enter(*q[0], 0, parktest::kDeath);
  EXPECT_EQ(b.playerState, PlayerState::FallIntoWater);
  // The fall is decided at once, but the drop itself is left to the delayed Death.
  EXPECT_TRUE(b.IsInvoking("Death"));

  // Two zones are two chances: a miss, then a hit.
  std::uint64_t twoRolls = 1;
  // Looks for a seed whose first roll is at least 0.5 and whose second is below it: a miss and
  // then a hit at Capacity 0.5.
  for (;; ++twoRolls) {
    engine::Rng probe(twoRolls);
    float a = probe.Value01();
    if (a >= 0.5f && probe.Value01() < 0.5f) break;
  }
  // A fresh visitor, since the first one is already falling. It is spawned before the seeding,
  // because spawning draws random values too and would shift the two rolls.
  std::vector<GameObject*> r = Spawn(0, 1);
  SetCapacity(1, 0.5f);
  engine::Random::InitState(twoRolls);
  Enter(*r[0], 0, parktest::kDeath);
  EXPECT_EQ(Behaviour(*r[0]).playerState, PlayerState::Default);
  Enter(*r[0], 0, parktest::kDeath);
  EXPECT_EQ(Behaviour(*r[0]).playerState, PlayerState::FallIntoWater);
}

TEST_F(VisitorTest, TheFallSequenceOfEachStage) {
  struct Case {
    int stage;
    float death, splash, removal;  // after the fall decision, after Death, after Death
    bool resumedAtDeath;
  };
  // Splash and removal count from Death, not from the decision. In stage 2 Death comes at 0.2 s,
  // the splash at 0.2 + 0.3 = 0.5 s and the removal at 0.2 + 0.5 = 0.7 s. Its queue is also the
  // one that still stands after Death and walks on by the removal.
  const Case cases[] = {
      {0, 0.4f, 0.5f, 1.0f, true}, {1, 0.2f, 0.3f, 0.5f, false}, {2, 0.2f, 0.5f, 1.0f, true},
      {3, 0.4f, 0.5f, 1.0f, true}, {4, 0.4f, 0.5f, 1.0f, true},  {5, 0.4f, 0.5f, 1.0f, true},
  };
  const float e = 0.05f;  // half a margin either side of each step
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage + 1));
    NewScene();
    BuildStage(c.stage);
    SetCapacity(1, 2);  // every roll falls
    std::vector<GameObject*> q = Spawn(c.stage, 2);
    Ref<GameObject> faller = q[0];
    Enter(*q[0], c.stage, parktest::kQueue);
    PlayerWaterPark& b = Behaviour(*q[0]);
    engine::ParticleSystem& splash = *b.particleSystem;
    // The steps are measured from this one start time, so frame rounding does not pile up from
    // check to check.
    const double t0 = scene->time().time;
    Enter(*q[0], c.stage, parktest::kDeath);
    ASSERT_EQ(b.playerState, PlayerState::FallIntoWater);

    AdvanceTo(t0 + c.death - e);
    EXPECT_NE(b.animator->currentState(), "drop");
    EXPECT_EQ(manager->RiderList(c.stage).size(), 1u) << "still riding until Death";
    AdvanceTo(t0 + c.death + e);
    EXPECT_EQ(b.animator->currentState(), "drop");
    EXPECT_FALSE(Path(*q[0]).IsPlaying());
    EXPECT_TRUE(manager->RiderList(c.stage).empty());
    EXPECT_EQ(Path(*q[1]).IsPlaying(), c.resumedAtDeath) << "the queue behind";

    const double death = t0 + c.death;
    AdvanceTo(death + c.splash - e);
    EXPECT_FALSE(splash.isPlaying());
    AdvanceTo(death + c.splash + e);
    EXPECT_TRUE(splash.isPlaying());

    AdvanceTo(death + c.removal - e);
    EXPECT_TRUE(faller);
    // The replacement figure must not appear beside the faller; it comes with the removal.
    EXPECT_EQ(LiveChildren(*Stage(c.stage).deathPointRoot), 0);
    AdvanceTo(death + c.removal + e);
    EXPECT_FALSE(faller) << "removed";
    // By now the queue walks in stage 2 as well, where Death did not resume it.
    EXPECT_TRUE(Path(*q[1]).IsPlaying());
    ASSERT_EQ(LiveChildren(*Stage(c.stage).deathPointRoot), 1) << "the replacement figure";
    GameObject& figure = Stage(c.stage).deathPointRoot->transform().GetChild(0)->gameObject();
    EXPECT_EQ(figure.name, "DeathPlayerLv" + std::to_string(c.stage + 1) + "(Clone)");
    EXPECT_EQ(Model(figure).currentState(), "walk");
    EXPECT_EQ(Coins(), 0) << "a fall earns nothing";
  }
}

TEST_F(VisitorTest, AVisitorWhoseFallIsDecidedEarnsNothingEvenAtTheEndOfTheRide) {
  BuildStage(0);
  SetCapacity(1, 2);  // every roll falls
  std::vector<GameObject*> q = Spawn(0, 2);
  Ref<GameObject> faller = q[0];
  Enter(*q[0], 0, parktest::kQueue);
  Enter(*q[0], 0, parktest::kDeath);
  Enter(*q[0], 0, parktest::kEndGame);  // it slides on to the end before it drops
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(hud->shownCount(), 0);
  // Death finds the one to stop through the rider list, so the end of the ride must not take a
  // falling visitor out of it.
  EXPECT_EQ(manager->Lv1_In.size(), 1u) << "still the rider, so the drop stops it";
  Advance(0.45f);
  EXPECT_EQ(Behaviour(*q[0]).animator->currentState(), "drop");
  EXPECT_FALSE(Path(*q[0]).IsPlaying());
  // 1.45 s after the decision, past the removal at 0.4 + 1.0 = 1.4 s.
  Advance(1.0f);
  EXPECT_FALSE(faller) << "removed";
  EXPECT_EQ(LiveChildren(*Stage(0).deathPointRoot), 1) << "the replacement figure";
  EXPECT_EQ(Coins(), 0);
}

TEST_F(VisitorTest, AFallingVisitorDoesNotFallTwiceOntoTheNextRider) {
  // Stage 3: the fall comes 0.2 s after the roll and admission starts the next rider at once.
  BuildStage(2);
  SetCapacity(1, 2);
  std::vector<GameObject*> q = Spawn(2, 2);
  Enter(*q[0], 2, parktest::kQueue);
  const double t0 = scene->time().time;
  Enter(*q[0], 2, parktest::kDeath);
  AdvanceTo(t0 + 0.1);
  // If this entry counted, a second Death would come at 0.1 + 0.2 = 0.3 s and stop whoever rides
  // then, which is q[1]. The check at 0.4 s lies behind that moment.
  Enter(*q[0], 2, parktest::kDeath);  // a second zone on the way down
  AdvanceTo(t0 + 0.25);               // Death ran; the queue walks on
  Enter(*q[1], 2, parktest::kQueue);
  ASSERT_TRUE(Path(*q[1]).IsPlaying());
  AdvanceTo(t0 + 0.4);
  EXPECT_TRUE(Path(*q[1]).IsPlaying()) << "the next rider rides on";
}

TEST_F(VisitorTest, AFallWithOnlyHiddenVisitorsWaitingEndsTheWave) {
  // QueueCount 1: the rider is the visitor seen, and nobody behind it is.
  BuildStage(0, 1);
  std::vector<GameObject*> q = Spawn(0, 3);  // one seen, two hidden
  Ref<GameObject> hidden = q[2];
  SetCapacity(1, 2);
  Enter(*q[0], 0, parktest::kQueue);
  Enter(*q[0], 0, parktest::kDeath);
  EXPECT_TRUE(manager->PlayerPools_Lv1.empty()) << "the hidden rest is dropped at once";
  // The queue is empty already, but the new wave waits for Death, 0.4 s after the decision.
  EXPECT_FALSE(manager->IsInvoking("InstantiateLv1Player"));
  Advance(0.45f);
  EXPECT_FALSE(hidden);
  EXPECT_TRUE(manager->IsInvoking("InstantiateLv1Player")) << "Death found the queue empty";
}

TEST_F(VisitorTest, LeavingAJumpZoneMakesTheRiderJumpWhateverItsLayer) {
  BuildStage(1);
  std::vector<GameObject*> q = Spawn(0, 2);
  Enter(*q[0], 0, parktest::kQueue);
  // The zone belongs to stage 2 and the visitor leaving it to stage 1. The zone's stage is not
  // compared here, and the jump goes to the riders of the visitor's stage, not to the waiting
  // visitor that triggered it.
  Behaviour(*q[1]).OnTriggerExit(ZoneCollider(1, parktest::kJump));
  EXPECT_EQ(Model(*q[0]).currentState(), "jump") << "every rider of the stage jumps";
  EXPECT_EQ(Model(*q[1]).currentState(), "idle");
}

}  // namespace
