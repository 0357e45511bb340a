// Colliders that drop out while they overlap (switched off, deactivated, destroyed, on either
// side) get no exit and no further events; those that come back enter afresh. And handlers
// that change the scene during delivery: destroy the other object, switch colliders off,
// spawn new colliders, move things away.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/PhysicsFixture.h"

namespace {

using namespace physicstest;

const Log kNothing;
const Log kEnter = {"zone<-mover:TriggerEnter", "mover<-zone:TriggerEnter"};
const Log kExit = {"zone<-mover:TriggerExit", "mover<-zone:TriggerExit"};

enum class Drop { SwitchOff, Deactivate, DeactivateParent, DestroyObject, DestroyCollider };
enum class Who { Mover, Zone };

std::string DropName(Drop d) {
  switch (d) {
    case Drop::SwitchOff:
      return "SwitchOff";
    case Drop::Deactivate:
      return "Deactivate";
    case Drop::DeactivateParent:
      return "DeactivateParent";
    case Drop::DestroyObject:
      return "DestroyObject";
    case Drop::DestroyCollider:
      return "DestroyCollider";
  }
  return "?";
}
void PrintTo(Drop d, std::ostream* os) {
  *os << DropName(d);
}
void PrintTo(Who w, std::ostream* os) {
  *os << (w == Who::Mover ? "Mover" : "Zone");
}

class DropOut : public PhysicsFixture, public ::testing::WithParamInterface<std::tuple<Drop, Who>> {
 protected:
  DropOut() {
    // Each side hangs under a plain holder, so that a parent can be switched off.
    zone = &Zone("zone", {0, 0, 0});
    zone->transform().SetParent(&scene->CreateObject("zone-holder").transform());
    mover = &Mover("mover", {0, 0, 0});
    mover->transform().SetParent(&scene->CreateObject("mover-holder").transform());
  }
  void Apply(GameObject& target, Drop d, bool undo) {
    Collider* c = target.GetComponent<Collider>();
    switch (d) {
      case Drop::SwitchOff:
        c->SetEnabled(undo);
        break;
      case Drop::Deactivate:
        target.SetActive(undo);
        break;
      case Drop::DeactivateParent:
        target.transform().parent()->gameObject().SetActive(undo);
        break;
      case Drop::DestroyObject:
        scene->Destroy(&target);
        break;
      case Drop::DestroyCollider:
        scene->Destroy(c);
        break;
    }
  }
  GameObject* zone;
  GameObject* mover;
};

TEST_P(DropOut, NoExitNoFurtherEventsThenAFreshEnter) {
  const auto [drop, who] = GetParam();
  GameObject& target = who == Who::Mover ? *mover : *zone;
  Step();
  ASSERT_EQ(Take(), kEnter);

  Apply(target, drop, false);
  Step(2);
  EXPECT_EQ(Take(), kNothing) << "dropping out while overlapping gives no exit";
  // Out and back in again: whichever side is still there moves.
  GameObject& stays = drop == Drop::DestroyObject && who == Who::Mover ? *zone : *mover;
  stays.transform().SetPosition({5, 0, 0});
  Step();
  stays.transform().SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(Take(), kNothing) << "a collider that dropped out takes part in nothing";

  if (drop == Drop::DestroyObject || drop == Drop::DestroyCollider) {
    EXPECT_EQ(physics().colliderCount(), 1u);
    return;
  }
  Apply(target, drop, true);  // back on, still overlapping
  Step();
  // Back on means signed up again, now after the other side, which therefore hears first.
  const bool zoneLater = who == Who::Zone;
  EXPECT_EQ(Take(), zoneLater ? (Log{kEnter[1], kEnter[0]}) : kEnter);
  Step();
  EXPECT_EQ(Take(), kNothing);
  mover->transform().SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(Take(), zoneLater ? (Log{kExit[1], kExit[0]}) : kExit);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DropOut,
    ::testing::Combine(::testing::Values(Drop::SwitchOff, Drop::Deactivate, Drop::DeactivateParent,
                                         Drop::DestroyObject, Drop::DestroyCollider),
                       ::testing::Values(Who::Mover, Who::Zone)),
    [](const auto& info) {
      return DropName(std::get<0>(info.param)) +
             (std::get<1>(info.param) == Who::Mover ? "Mover" : "Zone");
    });

// ---------------------------------------------------------------- handlers change the scene

using Handlers = PhysicsFixture;

TEST_F(Handlers, DestroyingTheOtherObjectSilencesItForTheRestOfTheStep) {
  // The mover enters a and b in the same step; a hears first and destroys the mover, so
  // neither the mover's own half nor b hears of it, and no exit ever follows.
  GameObject& a = Zone("a", {0, 0, 0});
  Zone("b", {0.5f, 0, 0});
  GameObject& m = Mover("mover", {5, 0, 0});
  a.GetComponent<Listener>()->react = [&](const std::string& event, Collider& other) {
    if (event == "TriggerEnter") scene->Destroy(&other.gameObject());
  };
  m.transform().SetPosition({0.2f, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Log{"a<-mover:TriggerEnter"}));
  EXPECT_EQ(scene->Find("mover"), nullptr);
  Step(2);
  EXPECT_EQ(Take(), kNothing);
  EXPECT_EQ(physics().contactCount(), 0u);
}

TEST_F(Handlers, DestroyingItsOwnObjectStillLetsThisPairFinish) {
  Zone("zone", {0, 0, 0});
  GameObject& m = Mover("mover", {0, 0, 0});
  m.GetComponent<Listener>()->react = [&](const std::string&, Collider&) { scene->Destroy(&m); };
  Step();
  EXPECT_EQ(Take(), kEnter);
  Step();
  EXPECT_EQ(Take(), kNothing);
}

TEST_F(Handlers, SwitchingTheOtherColliderOffGivesOnePickupPerPiece) {
  // A vehicle that switches off every piece it touches, passing two pieces in one step and
  // then driving back over them.
  GameObject& vehicle = Mover("vehicle", {-5, 0, 0}, 0.5f, true);
  Zone("piece1", {0, 0, 0}, {1, 1, 1});
  Zone("piece2", {0.6f, 0, 0}, {1, 1, 1});
  int pickups = 0;
  vehicle.GetComponent<Listener>()->react = [&](const std::string& event, Collider& other) {
    if (event != "TriggerEnter") return;
    other.SetEnabled(false);
    ++pickups;
  };
  vehicle.transform().SetPosition({0.3f, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Log{"vehicle<-piece1:TriggerEnter", "vehicle<-piece2:TriggerEnter"}));
  vehicle.transform().SetPosition({-5, 0, 0});
  Step();
  vehicle.transform().SetPosition({0.3f, 0, 0});
  Step();
  EXPECT_EQ(Take(), kNothing);
  EXPECT_EQ(pickups, 2);
}

TEST_F(Handlers, CollidersSpawnedDuringDeliveryEnterOnTheNextStep) {
  GameObject& zone = Zone("zone", {0, 0, 0});
  Mover("mover", {5, 0, 0});
  int spawned = 0;
  zone.GetComponent<Listener>()->react = [&](const std::string& event, Collider&) {
    if (event != "TriggerEnter" || spawned > 0) return;
    // Enough to make the physics grow its tables while it is delivering.
    for (int i = 0; i < 200; ++i, ++spawned) {
      GameObject& o = scene->CreateObject("spawn");
      o.AddComponent<BoxCollider>()->isTrigger = true;
    }
  };
  scene->Find("mover")->transform().SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(Take(), kEnter);
  Step();
  EXPECT_EQ(log.size(), 200u) << "each spawn enters the mover once; the mover hears 200";
  EXPECT_EQ(physics().colliderCount(), 202u);
}

TEST_F(Handlers, MovingTheOtherAwayEndsThePairOnTheNextStep) {
  GameObject& zone = Zone("zone", {0, 0, 0});
  GameObject& m = Mover("mover", {0, 0, 0});
  zone.GetComponent<Listener>()->react = [&](const std::string& event, Collider& other) {
    if (event == "TriggerEnter") other.transform().SetPosition({9, 0, 0});
  };
  Step();
  EXPECT_EQ(Take(), kEnter) << "both halves of the pair are delivered";
  Step();
  EXPECT_EQ(Take(), kExit);
  EXPECT_EQ(m.transform().position().x, 9);
}

}  // namespace
