// The fixed step allocates nothing once the scene has settled: every operator new of this test
// binary is counted while hundreds of movers keep crossing zones (entering and leaving every
// few steps), which is the game's normal load.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/physics/PhysicsFixture.h"
#include "support/AllocationCounter.h"

namespace {

using namespace physicstest;

class Counter : public engine::Component {
 public:
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
  int enters = 0, exits = 0;
};

using SteadyState = PhysicsFixture;

TEST_F(SteadyState, SteppingAllocatesNothing) {
  for (int i = 0; i < 100; ++i) {
    GameObject& z = scene->CreateObject("zone");
    z.transform().SetPosition(
        {static_cast<float>(i % 10) * 10, 0, static_cast<float>(i / 10) * 10});
    z.AddComponent<BoxCollider>(Vector3(4, 4, 4))->isTrigger = true;
  }
  std::vector<GameObject*> movers;
  Counter* counter = nullptr;
  for (int i = 0; i < 300; ++i) {
    GameObject& m = scene->CreateObject("mover");
    m.AddComponent<SphereCollider>(0.5f)->isTrigger = true;
    m.AddComponent<Rigidbody>();
    Counter* c = m.AddComponent<Counter>();
    if (!counter) counter = c;
    movers.push_back(&m);
  }
  auto place = [&](int step) {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      const float x =
          std::fmod(static_cast<float>(i) * 0.37f + static_cast<float>(step) * 0.4f, 100);
      movers[i]->transform().SetPosition({x, 0, static_cast<float>(i % 10) * 10});
    }
  };
  // Warm-up: long enough for every mover to cross the whole row once, so every buffer has
  // seen its largest size.
  int step = 0;
  for (; step < 300; ++step) {
    place(step);
    Step();
  }
  const long before = testsupport::AllocationCount();
  const int entersBefore = counter->enters;
  for (; step < 600; ++step) {
    place(step);
    Step();
  }
  EXPECT_EQ(testsupport::AllocationCount() - before, 0);
  EXPECT_GT(counter->enters, entersBefore) << "the movers did cross zones";
}

}  // namespace
