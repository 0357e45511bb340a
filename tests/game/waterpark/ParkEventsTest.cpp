// The small park components around the rides: the ride-start zone, the vehicle end point, the
// replacement figure, and the spinning ride frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ParkFixture.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/present/TextMesh.h"
#include "game/presentation/FlyAniController.h"
#include "game/presentation/MoveUI.h"
#include "game/rewards/CountdownTimeController.h"
#include "game/waterpark/EndPoint.h"
#include "game/waterpark/PlayerDeathController.h"

namespace {

using engine::GameObject;
using engine::Ref;
using parktest::ParkFixture;

class ParkEventsTest : public ParkFixture {
 protected:
  // The rides stand still: only what a test sends through a ride-start zone comes by.
  void BuildPark() {
    scene::ParkOptions o = Options();
    o.rides = scene::RideMotion::Still;
    Build(o);
    Frames(1);
    StopSpawnTimers();
  }
  // What the coin-up labels need: anchors on the world root, the point they drift to, their
  // template and the copying the start-up lends the coin flights.
  void PrepareCoinLabels() {
    GameObject& world = *scene->Find("World_1");
    auto* roots = world.GetComponent<ScenesManager>();
    for (int a = 0; a < 5; ++a) {
      roots->CoineRoot.push_back(&scene->CreateObject("Anchor", &world.transform()).transform());
    }
    scene->CreateObject(FlyAniController::kCoinsEndPointName).transform().SetPosition({0, 9, 0});
    templates.Add(
        FlyAniController::kCoinsUpItemPath,
        std::make_shared<engine::Template>("CoinsUpItem", [](GameObject& root) {
          root.AddComponent<MoveUI>();
          root.scene().CreateObject("Text", &root.transform()).AddComponent<engine::TextMesh>();
        }));
    FlyAniController::Instance().Init(
        {nullptr, {}, [this](const engine::Template& t) -> GameObject& {
           return scene->Instantiate(t);
         }});
  }
  // The texts of the coin-up labels alive now.
  std::vector<std::string> CoinLabels() {
    std::vector<std::string> out;
    for (MoveUI* m : scene->FindObjectsOfType<MoveUI>()) {
      if (!m->gameObject().destroyRequested()) {
        out.push_back(m->GetComponentInChildren<engine::TextMesh>()->text);
      }
    }
    return out;
  }
  // An object with a collider that the tests push into zones by hand.
  engine::Collider& Thing(const std::string& name, const std::string& tag) {
    GameObject& o = scene->CreateObject(name);
    o.tag = tag;
    o.transform().SetPosition({0, 50, 0});
    return *o.AddComponent<engine::BoxCollider>();
  }
};

TEST_F(ParkEventsTest, TheRideStartZoneSendsTheWaitingRiderOnAndSplashes) {
  struct Case {
    const char* name;
    const char* tag;  // nullptr: the one the zone waits for
    bool rider, falling;
    bool starts, splashes;
  };
  const Case cases[] = {
      {"Cabin", nullptr, true, false, true, true},
      {"Bird", "Untagged", true, false, false, true},         // another object still splashes
      {"Cabin", nullptr, true, true, false, true},            // a rider on its way down stays
      {"Cabin", nullptr, false, false, false, true},          // nobody waiting: only the splash
      {"DeathPlayerLv1", nullptr, true, false, true, false},  // figures pass without a splash
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " tagged " + (c.tag ? c.tag : "as the zone waits for"));
    NewScene();
    BuildPark();
    std::vector<GameObject*> q = Spawn(0, 1);
    if (c.rider) Behaviour(*q[0]).OnTriggerEnter(ZoneCollider(0, parktest::kQueue));
    if (c.falling) Behaviour(*q[0]).playerState = PlayerState::FallIntoWater;
    ASSERT_FALSE(c.rider && Path(*q[0]).IsPlaying());
    Stage(0).rideStartEvents->OnTriggerEnter(
        Thing(c.name, c.tag ? c.tag : Stage(0).rideStartEvents->Tags));
    EXPECT_EQ(c.rider && Path(*q[0]).IsPlaying(), c.starts);
    if (c.starts) {
      EXPECT_EQ(Model(*q[0]).currentState(), "walk");
    }
    EXPECT_EQ(Stage(0).rideSplash[1]->isPlaying(), c.splashes);
    EXPECT_FALSE(Stage(0).rideSplash[0]->isPlaying()) << "the splash is the second effect";
  }
}

TEST_F(ParkEventsTest, ARideStartZoneWithFewerSplashes) {
  BuildPark();
  SendPayerEvents& zone = *Stage(0).rideStartEvents;
  zone.particleSystem = {Stage(0).rideSplash[0]};
  zone.OnTriggerEnter(Thing("Cabin", zone.Tags));
  EXPECT_TRUE(Stage(0).rideSplash[0]->isPlaying()) << "a single effect is the splash";
  zone.particleSystem.clear();
  zone.OnTriggerEnter(Thing("Cabin", zone.Tags));  // no effect at all: nothing to play
}

TEST_F(ParkEventsTest, ACarAtTheEndPointPaysTheSpeedLevelsCapacity) {
  struct Case {
    const char* name;
    bool doubled;
    float progressBefore;
    float coins, progress;
    int labels;
  };
  const Case cases[] = {
      {"plain", false, 0, 5, 5, 0},
      {"doubled", true, 0, 10, 10, 4},
      {"bar full", false, 60, 5, 65, 0},  // unlike a ride, it still fills the bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    BuildPark();
    SetSpeedLv(5);
    SetToolsLv(2);
    SetCapacity(5, 5);  // keyed by the speed level, not the tools level
    CountdownTimeController::Off = c.doubled;
    store.SetFloat("percent_World_1", c.progressBefore);
    PrepareCoinLabels();
    GameObject& end = scene->CreateObject("EndPoint");
    end.transform().SetPosition({0, 0, 100});
    end.AddComponent<engine::BoxCollider>();
    end.AddComponent<EndPoint>();
    GameObject& car = scene->CreateObject("Car");
    car.tag = "Car";
    car.transform().SetPosition({5, 0, 100});
    car.AddComponent<engine::BoxCollider>();
    car.AddComponent<engine::Rigidbody>()->isKinematic = true;
    Frames(2);
    ASSERT_EQ(Coins(), 0);
    car.transform().SetPosition({0.5f, 0, 100});
    Frames(2);
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Progress(), c.progress);
    EXPECT_TRUE(worldEffect->isPlaying());
    const std::vector<std::string> labels = CoinLabels();
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(c.labels));
    for (const auto& l : labels) EXPECT_EQ(l, "x2");

    // Another body touching it pays nothing.
    car.transform().SetPosition({5, 0, 100});
    car.tag = "Bus";
    Frames(2);
    car.transform().SetPosition({0.5f, 0, 100});
    Frames(2);
    EXPECT_EQ(Coins(), c.coins);
  }
}

TEST_F(ParkEventsTest, TheReplacementFigureTurnsAndLeavesOnlyAtItsOwnStagesZones) {
  BuildPark();
  manager->InstantiateLv2DeathPlayer();
  Frames(1);
  GameObject& root = Stage(1).deathPointRoot->transform().GetChild(0)->gameObject();
  Ref<GameObject> figure = &root;
  auto& controller =
      *root.transform().GetChild(0)->gameObject().GetComponent<PlayerDeathController>();
  EXPECT_EQ(controller.stageIndex(), 1);
  EXPECT_EQ(Model(root).currentState(), "walk");

  for (int stage : {0, 1}) {
    Stage(stage).zone[parktest::kVeer]->transform().SetEulerAngles({0, 45.0f * (stage + 1), 0});
  }
  // Where it stands it may already have turned at its own stage's corner.
  const float facing = controller.transform().eulerAngles().y;
  ASSERT_GT(std::abs(facing - 45), 1);
  controller.OnTriggerEnter(ZoneCollider(0, parktest::kVeer));
  EXPECT_NEAR(controller.transform().eulerAngles().y, facing, 1e-3f) << "another stage's zone";
  controller.OnTriggerEnter(ZoneCollider(1, parktest::kVeer));
  EXPECT_NEAR(controller.transform().eulerAngles().y, 90, 1e-3f);

  controller.OnTriggerEnter(ZoneCollider(0, parktest::kDestroy));
  Frames(1);
  EXPECT_TRUE(figure);
  controller.OnTriggerEnter(ZoneCollider(1, parktest::kDestroy));
  Frames(1);
  EXPECT_FALSE(figure) << "the figure's root goes";
}

TEST_F(ParkEventsTest, ARotationTurnsAboutItsAxisEveryPhysicsStep) {
  struct Case {
    RotationType type;
    bool clockwise;
    engine::Vector3 axis;
  };
  const Case cases[] = {
      {RotationType::y, false, {0, -1, 0}},  {RotationType::y, true, {0, 1, 0}},
      {RotationType::x, true, {1, 0, 0}},    {RotationType::z, false, {0, 0, -1}},
      {RotationType::None, true, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    NewScene();
    GameObject& o = scene->CreateObject("Wheel");
    auto* r = o.AddComponent<Rotation>();
    r->AType = c.type;
    r->Clockwise = c.clockwise;
    r->speed = 10;
    scene->Tick(0.03f);  // the first-active step, then one physics step
    EXPECT_EQ(r->axis(), c.axis);
    const engine::Quaternion expected =
        glm::length(c.axis) > 0 ? engine::math::AngleAxis(10, c.axis) : engine::math::Identity();
    EXPECT_NEAR(std::abs(glm::dot(o.transform().localRotation(), expected)), 1, 1e-5f);
  }
}

}  // namespace
