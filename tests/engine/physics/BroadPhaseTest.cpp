// The contact search against the obvious answer: a few hundred colliders of every kind (small,
// huge, turned, off their object's origin, under a moving body) scattered over a field and shuffled
// about step after step, and after every step each object's set of contacts, kept from its enter
// and exit events, must be exactly the pairs that a test of every pair with every other finds.
// Catches a broad phase that misses or repeats a pair (sweep order, bands, the lists of bodies and
// fixed colliders, a change of sweep axis) and bookkeeping that loses an exit.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/PhysicsFixture.h"

namespace {

using namespace physicstest;
using engine::Quaternion;
using engine::WorldShape;

class Tracker : public engine::Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    EXPECT_TRUE(touching.insert(&other).second) << "entered twice: " << other.gameObject().name;
  }
  void OnTriggerExit(Collider& other) override {
    EXPECT_EQ(touching.erase(&other), 1u) << "left without entering: " << other.gameObject().name;
  }
  std::set<const Collider*> touching;
};

// A small deterministic generator, so a failure can be replayed.
class Dice {
 public:
  float Next(float lo, float hi) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return lo + (hi - lo) * static_cast<float>(state_ >> 40) / static_cast<float>(1 << 24);
  }
  bool Chance(float p) { return Next(0, 1) < p; }

 private:
  std::uint64_t state_ = 42;
};

class BroadPhase : public PhysicsFixture {
 protected:
  struct Item {
    GameObject* moved;  // what the shuffle moves: the object, or its carrier
    Collider* collider;
  };

  void Build(int count) {
    for (int i = 0; i < count; ++i) {
      GameObject& o = scene->CreateObject("c" + std::to_string(i));
      GameObject* moved = &o;
      if (dice.Chance(0.1f)) {  // one level under a carrier that has the body
        GameObject& carrier = scene->CreateObject("carrier" + std::to_string(i));
        carrier.AddComponent<Rigidbody>();
        carrier.transform().SetEulerAngles({0, dice.Next(0, 360), 0});
        o.transform().SetParent(&carrier.transform());
        o.transform().SetLocalPosition({dice.Next(-1, 1), 0, dice.Next(-1, 1)});
        moved = &carrier;
      } else if (dice.Chance(0.5f)) {
        o.AddComponent<Rigidbody>();
      }
      Collider* c;
      const bool huge = dice.Chance(0.02f);
      // Some shapes sit off their object's origin.
      const Vector3 offset =
          dice.Chance(0.3f) ? Vector3(dice.Next(-2, 2), 0, dice.Next(-2, 2)) : Vector3(0);
      if (dice.Chance(0.5f)) {
        c = o.AddComponent<SphereCollider>(huge ? 30 : dice.Next(0.2f, 3), offset);
      } else {
        const Vector3 size =
            huge ? Vector3(80, 4, 60)
                 : Vector3(dice.Next(0.2f, 6), dice.Next(0.2f, 3), dice.Next(0.2f, 6));
        c = o.AddComponent<BoxCollider>(size, offset);
        o.transform().SetEulerAngles({0, dice.Next(0, 90), dice.Next(0, 20)});
      }
      c->isTrigger = true;
      o.AddComponent<Tracker>();
      items.push_back({moved, c});
      Scatter(*moved);
    }
  }
  // A field twice as long as it is wide, unless turned.
  void Scatter(GameObject& o) {
    const float a = dice.Next(0, 200), b = dice.Next(0, 100), y = dice.Next(0, 5);
    o.transform().SetPosition(turned ? Vector3(b, y, a) : Vector3(a, y, b));
  }
  void Shuffle() {
    for (Item& it : items) {
      if (dice.Chance(0.02f)) {
        Scatter(*it.moved);  // jumps across the field
      } else if (dice.Chance(0.4f)) {
        it.moved->transform().Translate({dice.Next(-1.5f, 1.5f), 0, dice.Next(-1.5f, 1.5f)},
                                        engine::Space::World);
      }
    }
  }
  void ExpectContactsMatchEveryPairTest(int step) {
    std::vector<WorldShape> shapes;
    std::vector<const Rigidbody*> bodies;
    for (const Item& it : items) {
      shapes.push_back(it.collider->worldShape());
      bodies.push_back(it.collider->attachedRigidbody());
    }
    int pairs = 0, wrong = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const auto& touching = items[i].collider->GetComponent<Tracker>()->touching;
      std::size_t expected = 0;
      for (std::size_t j = 0; j < items.size(); ++j) {
        if (i == j) continue;
        const bool counts = (bodies[i] || bodies[j]) && bodies[i] != bodies[j] &&
                            WorldShape::Overlap(shapes[i], shapes[j]);
        expected += counts;
        pairs += counts && i < j;
        if (counts != (touching.count(items[j].collider) == 1) && ++wrong <= 5) {
          ADD_FAILURE() << "step " << step << ": " << items[i].collider->gameObject().name
                        << " and " << items[j].collider->gameObject().name << " should "
                        << (counts ? "" : "not ") << "be in touch";
        }
      }
      EXPECT_EQ(touching.size(), expected);
    }
    EXPECT_EQ(physics().contactCount(), static_cast<std::size_t>(pairs)) << "step " << step;
    ASSERT_EQ(wrong, 0) << "step " << step;
  }

  Dice dice;
  bool turned = false;
  std::vector<Item> items;
};

TEST_F(BroadPhase, EveryStepFindsExactlyThePairsThatTouch) {
  Build(400);
  int step = 0;
  for (; step < 25; ++step) {
    Step();
    ExpectContactsMatchEveryPairTest(step);
    Shuffle();
  }
  // The field turns: the sweep changes axis and sorts afresh.
  turned = true;
  for (Item& it : items) Scatter(*it.moved);
  for (; step < 50; ++step) {
    Step();
    ExpectContactsMatchEveryPairTest(step);
    Shuffle();
  }
  EXPECT_GT(physics().contactCount(), 50u) << "the field is crowded enough to mean something";
}

}  // namespace
