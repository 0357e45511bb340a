// Contact sequences: a mover walks a path through a zone, one fixed step per position, and the
// log of every step must match. Covers enter / stay / exit to both sides, the Rigidbody rule
// (self, parent, neither), solid pairs (enter only), and shapes whose boxes overlap while the
// shapes do not (rotated boxes, scaled spheres).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"

namespace {

using namespace physicstest;

enum class Shape { Sphere, Box };
enum class BodyAt { None, Self, Parent };

struct Side {
  Shape shape;
  bool trigger;
  BodyAt body;
  Vector3 euler{0, 0, 0};
  Vector3 scale{1, 1, 1};
};

struct ContactCase {
  const char* name;
  Side mover;
  Side zone;
  std::vector<Vector3> path;  // the mover's position at each step
  std::vector<Log> expect;    // the log of each step
};

void PrintTo(const ContactCase& c, std::ostream* os) {
  *os << c.name;
}

const Log kNothing;
const Log kEnter = {"zone<-mover:TriggerEnter", "mover<-zone:TriggerEnter"};
const Log kExit = {"zone<-mover:TriggerExit", "mover<-zone:TriggerExit"};
const Log kCollide = {"zone<-mover:CollisionEnter", "mover<-zone:CollisionEnter"};

// A 2x2x2 zone at the origin; a mover of radius (or half size) 0.5 walking along x.
const std::vector<Vector3> kCross = {{-3, 0, 0}, {-1.4f, 0, 0}, {0, 0, 0}, {1.4f, 0, 0}, {3, 0, 0}};

const ContactCase kCases[] = {
    {"SolidMoverThroughTriggerZone",
     {Shape::Sphere, false, BodyAt::Self},
     {Shape::Box, true, BodyAt::None},
     kCross,
     {kNothing, kEnter, kNothing, kNothing, kExit}},
    {"TriggerMoverThroughTriggerZone",
     {Shape::Sphere, true, BodyAt::Self},
     {Shape::Box, true, BodyAt::None},
     kCross,
     {kNothing, kEnter, kNothing, kNothing, kExit}},
    {"BoxMoverThroughSphereZone",
     {Shape::Box, true, BodyAt::Self},
     {Shape::Sphere, true, BodyAt::None},
     kCross,
     {kNothing, kEnter, kNothing, kNothing, kExit}},
    {"BodyOnTheZoneOnly",
     {Shape::Sphere, false, BodyAt::None},
     {Shape::Box, true, BodyAt::Self},
     kCross,
     {kNothing, kEnter, kNothing, kNothing, kExit}},
    {"BodyOnTheMoversParent",
     {Shape::Sphere, true, BodyAt::Parent},
     {Shape::Box, true, BodyAt::None},
     kCross,
     {kNothing, kEnter, kNothing, kNothing, kExit}},
    {"NoBodyOnEitherSide",
     {Shape::Sphere, true, BodyAt::None},
     {Shape::Box, true, BodyAt::None},
     kCross,
     {kNothing, kNothing, kNothing, kNothing, kNothing}},
    {"SolidPairOnlyEnters",
     {Shape::Sphere, false, BodyAt::Self},
     {Shape::Box, false, BodyAt::None},
     {{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}, {0, 0, 0}},
     {kNothing, kCollide, kNothing, kCollide}},
    {"ExitAndEnterAgain",
     {Shape::Sphere, false, BodyAt::Self},
     {Shape::Box, true, BodyAt::None},
     {{0, 0, 0}, {3, 0, 0}, {0, 0, 0}},
     {kEnter, kExit, kEnter}},
    // The zone turned 45 degrees about y: its world box reaches 1.41 along x and z, but the
    // point (1.1, 0, 1.1) is 0.56 away from the real box.
    {"RotatedBoxCornerIsNotInside",
     {Shape::Sphere, true, BodyAt::Self},
     {Shape::Box, true, BodyAt::None, {0, 45, 0}},
     {{1.1f, 0, 1.1f}, {0.8f, 0, 0.8f}},
     {kNothing, kEnter}},
    // Two turned boxes whose world boxes overlap while the boxes themselves are 0.06 apart.
    {"TurnedBoxAgainstTurnedBox",
     {Shape::Box, true, BodyAt::Self, {0, 45, 0}},
     {Shape::Box, true, BodyAt::None, {0, 45, 0}},
     {{1.1f, 0, 1.1f}, {1.0f, 0, 1.0f}},
     {kNothing, kEnter}},
    // Radius 0.5 scaled by the largest axis (3): reaches 1.5 from its centre.
    {"SphereScaledByLargestAxis",
     {Shape::Sphere, true, BodyAt::Self, {0, 0, 0}, {1, 3, 0.5f}},
     {Shape::Box, true, BodyAt::None},
     {{-2.6f, 0, 0}, {-2.4f, 0, 0}},
     {kNothing, kEnter}},
    // A box scaled by its transform: 0.5 * 4 = 2 half size along x.
    {"BoxScaledByTransform",
     {Shape::Box, true, BodyAt::Self, {0, 0, 0}, {4, 1, 1}},
     {Shape::Box, true, BodyAt::None},
     {{-3.1f, 0, 0}, {-2.9f, 0, 0}},
     {kNothing, kEnter}},
};

class ContactSequence : public PhysicsFixture, public ::testing::WithParamInterface<ContactCase> {
 protected:
  // Builds one side; returns the object to move (the root when the body sits on a parent).
  GameObject& Build(const std::string& name, const Side& s, const Vector3& at) {
    GameObject* root = nullptr;
    GameObject* holder;
    if (s.body == BodyAt::Parent) {
      root = &scene->CreateObject(name + "-root");
      root->transform().SetPosition(at);
      root->AddComponent<Rigidbody>();
      holder = &Object(name, at);
      holder->transform().SetParent(&root->transform());
    } else {
      holder = &Object(name, at);
    }
    holder->transform().SetLocalScale(s.scale);
    holder->transform().SetEulerAngles(s.euler);
    Collider* c;
    if (s.shape == Shape::Sphere) {
      c = holder->AddComponent<SphereCollider>(name == "zone" ? 1.0f : 0.5f);
    } else {
      c = holder->AddComponent<BoxCollider>(name == "zone" ? Vector3(2) : Vector3(1));
    }
    c->isTrigger = s.trigger;
    if (s.body == BodyAt::Self) holder->AddComponent<Rigidbody>();
    return root ? *root : *holder;
  }
};

TEST_P(ContactSequence, LogPerStep) {
  const ContactCase& c = GetParam();
  ASSERT_EQ(c.path.size(), c.expect.size());
  Build("zone", c.zone, {0, 0, 0});
  GameObject& mover = Build("mover", c.mover, c.path.front());
  for (std::size_t i = 0; i < c.path.size(); ++i) {
    mover.transform().SetPosition(c.path[i]);
    Step();
    EXPECT_EQ(Take(), c.expect[i]) << "step " << i << " at x=" << c.path[i].x;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactSequence, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- who and in what order

using Contacts = PhysicsFixture;

TEST_F(Contacts, HandlersSeeTheOtherObjectsTagAndLayer) {
  GameObject& zone = Zone("zone", {0, 0, 0});
  zone.tag = "DeathTrigger";
  zone.layer = 9;
  GameObject& mover = Mover("mover", {5, 0, 0});
  mover.tag = "Player";
  mover.layer = 3;
  std::vector<std::string> seen;
  auto note = [&](const std::string& event, Collider& other) {
    seen.push_back(event + " " + other.gameObject().tag + "/" +
                   std::to_string(other.gameObject().layer));
  };
  zone.GetComponent<Listener>()->react = note;
  mover.GetComponent<Listener>()->react = note;
  Step();
  mover.transform().SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(seen, (Log{"TriggerEnter Player/3", "TriggerEnter DeathTrigger/9"}));
}

TEST_F(Contacts, OrderFollowsSignUpAndExitsComeFirst) {
  // Sign-up order a, b, m2, m1, c; the names say nothing. The movers keep apart on z.
  Zone("a", {0, 0, 0});
  Zone("b", {10, 0, 0});
  GameObject& m2 = Mover("m2", {0, 0, -0.6f});
  GameObject& m1 = Mover("m1", {30, 0, 0.6f});
  Zone("c", {20, 0, 0});
  m1.transform().SetPosition({0, 0, 0.6f});
  Step();
  EXPECT_EQ(Take(), (Log{"a<-m2:TriggerEnter", "m2<-a:TriggerEnter", "a<-m1:TriggerEnter",
                         "m1<-a:TriggerEnter"}));
  // m1 leaves a for c, m2 leaves a for b, in one step: both exits before any enter.
  m1.transform().SetPosition({20, 0, 0.6f});
  m2.transform().SetPosition({10, 0, -0.6f});
  Step();
  EXPECT_EQ(Take(), (Log{"a<-m2:TriggerExit", "m2<-a:TriggerExit", "a<-m1:TriggerExit",
                         "m1<-a:TriggerExit", "b<-m2:TriggerEnter", "m2<-b:TriggerEnter",
                         "m1<-c:TriggerEnter", "c<-m1:TriggerEnter"}));
}

TEST_F(Contacts, PartsOfOneBodyIgnoreEachOther) {
  GameObject& body = Mover("body", {0, 0, 0});
  GameObject& part = Object("part", {0.2f, 0, 0});
  part.transform().SetParent(&body.transform());
  part.AddComponent<BoxCollider>()->isTrigger = true;
  Step(2);
  EXPECT_EQ(Take(), kNothing);
  EXPECT_EQ(physics().contactCount(), 0u);
}

TEST_F(Contacts, BodyAddedOrReparentedUnderOneStartsTheContact) {
  Zone("zone", {0, 0, 0});
  GameObject& loose = Object("loose", {0, 0, 0});
  loose.AddComponent<SphereCollider>();
  GameObject& carrier = scene->CreateObject("carrier");
  carrier.AddComponent<Rigidbody>();
  carrier.transform().SetPosition({50, 0, 0});
  Step();
  EXPECT_EQ(Take(), kNothing);

  // Re-parenting under a body: no hook tells the physics, it must notice.
  loose.transform().SetParent(&carrier.transform());  // keeps its world place, inside the zone
  Step();
  EXPECT_EQ(Take(), (Log{"zone<-loose:TriggerEnter", "loose<-zone:TriggerEnter"}));

  // Taking the body away ends the pair while both colliders are still there: an exit.
  carrier.GetComponent<Rigidbody>()->SetEnabled(false);
  Step();
  EXPECT_EQ(Take(), (Log{"zone<-loose:TriggerExit", "loose<-zone:TriggerExit"}));

  loose.transform().SetParent(nullptr);
  loose.AddComponent<Rigidbody>();
  Step();
  EXPECT_EQ(Take(), (Log{"zone<-loose:TriggerEnter", "loose<-zone:TriggerEnter"}));
}

TEST_F(Contacts, ShapesFollowEveryKindOfChange) {
  // The physics skips placing colliders whose chain did not change; each of these changes
  // must still be seen. The zone hangs one level down, the mover sits 2 units off its centre.
  GameObject& holder = scene->CreateObject("holder");
  GameObject& zone = Zone("zone", {0, 0, 0});
  zone.transform().SetParent(&holder.transform());
  BoxCollider* box = zone.GetComponent<BoxCollider>();
  Mover("mover", {2, 0, 0});
  const auto expectAfterStep = [&](const Log& expected, const char* what) {
    Step();
    EXPECT_EQ(Take(), expected) << what;
  };
  expectAfterStep(kNothing, "size 2 reaches 1, the mover begins at 1.5");
  box->SetSize({4, 4, 4});
  expectAfterStep(kEnter, "grown by SetSize");
  zone.transform().SetLocalScale({0.2f, 1, 1});
  expectAfterStep(kExit, "shrunk by its own scale");
  zone.transform().SetLocalScale({1, 1, 1});
  expectAfterStep(kEnter, "scaled back");
  holder.transform().SetPosition({10, 0, 0});
  expectAfterStep(kExit, "only the parent moved");
  holder.transform().SetPosition({0, 0, 0});
  expectAfterStep(kEnter, "parent back");
  box->SetCenter({-3, 0, 0});
  expectAfterStep(kExit, "centre moved away by SetCenter");
  holder.transform().SetPosition({3, 0, 0});
  expectAfterStep(kEnter, "the parent brought the box back off its centre");
  holder.transform().SetPosition({0, 0, 0});
  expectAfterStep(kExit, "and took it away again");
  box->SetCenter({0, 0, 0});
  expectAfterStep(kEnter, "centre back");
  holder.transform().SetEulerAngles({0, 90, 0});
  zone.transform().SetLocalScale({0.2f, 1, 1});  // thin along the holder's x: now world z
  expectAfterStep(kNothing, "turned with the parent, the box is 4 long along world x");
  holder.transform().SetEulerAngles({0, 0, 0});
  expectAfterStep(kExit, "turned back, it is thin along world x again");
  zone.transform().SetParent(nullptr);  // world place kept: nothing changes for the contact
  expectAfterStep(kNothing, "re-parented in place");
}

TEST_F(Contacts, DeepChainsFollowAChangeAtAnyLevel) {
  // Seven levels above the zone, each of which may move or turn it.
  std::vector<GameObject*> levels{&scene->CreateObject("level0")};
  for (int i = 1; i < 7; ++i) {
    levels.push_back(
        &scene->CreateObject("level" + std::to_string(i), &levels.back()->transform()));
  }
  GameObject& zone = Zone("zone", {0, 0, 0});
  zone.transform().SetParent(&levels.back()->transform());
  Mover("mover", {0, 0, 0});
  Step();
  EXPECT_EQ(Take(), kEnter);
  for (int k : {0, 3, 6}) {
    engine::Transform& t = levels[static_cast<std::size_t>(k)]->transform();
    t.SetLocalPosition({0, 0, 10});
    Step();
    EXPECT_EQ(Take(), kExit) << "level " << k << " moved away";
    t.SetLocalPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), kEnter) << "level " << k << " back";
  }
  // The zone 10 along x, then level 2 turned half round (to -10) and the root moved by +10:
  // back on the mover only if the turn was seen.
  levels[6]->transform().SetLocalPosition({10, 0, 0});
  Step();
  EXPECT_EQ(Take(), kExit);
  levels[2]->transform().SetLocalEulerAngles({0, 180, 0});
  levels[0]->transform().SetLocalPosition({10, 0, 0});
  Step();
  EXPECT_EQ(Take(), kEnter) << "turned half round in the middle of the chain";
}

TEST_F(Contacts, SwitchingIsTriggerRestartsThePair) {
  GameObject& zone = Zone("zone", {0, 0, 0});
  Mover("mover", {0, 0, 0});
  Step();
  EXPECT_EQ(Take(), kEnter);
  zone.GetComponent<BoxCollider>()->isTrigger = false;
  Step();
  EXPECT_EQ(Take(), (Log{"zone<-mover:TriggerExit", "mover<-zone:TriggerExit",
                         "zone<-mover:CollisionEnter", "mover<-zone:CollisionEnter"}));
}

TEST_F(Contacts, ContactsAreFoundOnlyInFixedSteps) {
  Zone("zone", {0, 0, 0});
  GameObject& mover = Mover("mover", {5, 0, 0});
  mover.transform().SetPosition({0, 0, 0});
  scene->Tick(0.01f);  // half a fixed step: no step yet
  EXPECT_EQ(Take(), kNothing);
  scene->Tick(0.01f);
  EXPECT_EQ(Take(), kEnter);
}

TEST_F(Contacts, AMoveSeenByARayCastBetweenStepsStillEndsThePair) {
  // A ray cast places what moved since the step; the next step must still count it as moved,
  // not as a pair that stood still in touch. The zone is turned half a right angle, so the
  // mover's new place is off the box but inside the box's world bounds, where the search still
  // looks at the pair.
  GameObject& zone = Zone("zone", {0, 0, 0});
  zone.transform().SetEulerAngles({0, 45, 0});
  GameObject& mover = Mover("mover", {0, 0, 0});
  Step();
  EXPECT_EQ(Take(), kEnter);
  Step();
  EXPECT_EQ(Take(), kNothing);
  mover.transform().SetPosition({1.2f, 0, 1.2f});
  engine::RaycastHit hit;
  EXPECT_TRUE(engine::Physics::Raycast(engine::Ray({1.2f, 5, 1.2f}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.collider, mover.GetComponent<Collider>());
  Step();
  EXPECT_EQ(Take(), kExit);
}

}  // namespace
