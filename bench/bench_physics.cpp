// Contact and ray cast timings. BM_Contacts/N: N trigger movers with Rigidbodies sweep across a
// field of 100 fixed trigger zones (the park's visitors and its zones); one iteration is one
// fixed step of the physics system, movers moved first (BM_MoveOnly is that part alone),
// events delivered to a listener on every mover. The field grows with N so that the crowding
// stays the same, which is what "scales linearly" means; BM_ContactsCrowded/N keeps the field
// fixed. BM_Raycast/N/moved: one ray cast against N colliders, as a tap does, with nothing
// moved since the last step (moved = 0) or every mover moved (moved = 1, every mover placed
// afresh). Needs only engine_physics.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class Counter : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider&) override { ++events; }
  void OnTriggerExit(engine::Collider&) override { ++events; }
  long events = 0;
};

struct Field {
  explicit Field(int movers, float side) : side(side) {
    scene = std::make_unique<engine::Scene>();
    // 100 zones of 4 x 4 x 4 on a 10 x 10 grid over the field.
    const float pitch = side / 10;
    for (int i = 0; i < 100; ++i) {
      GameObject& z = scene->CreateObject("zone");
      z.transform().SetPosition({(static_cast<float>(i % 10) + 0.5f) * pitch, 0,
                                 (static_cast<float>(i / 10) + 0.5f) * pitch});
      z.AddComponent<engine::BoxCollider>(Vector3(4, 4, 4))->isTrigger = true;
    }
    // Movers of radius 0.5 in lanes along x, each at one of seven speeds.
    for (int i = 0; i < movers; ++i) {
      GameObject& m = scene->CreateObject("mover");
      m.AddComponent<engine::SphereCollider>(0.5f)->isTrigger = true;
      m.AddComponent<engine::Rigidbody>();
      counters.push_back(m.AddComponent<Counter>());
      objects.push_back(&m);
      const float fi = static_cast<float>(i);
      at.push_back({std::fmod(fi * 7.31f, side), 0, std::fmod(fi * 3.17f, side)});
      speed.push_back(0.1f + 0.02f * static_cast<float>(i % 7));
    }
    physics = &scene->System<engine::PhysicsSystem>();
  }
  // What the game's FixedUpdate and tweens would do: every mover a step further along.
  void Place() {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      at[i].x += speed[i];
      if (at[i].x >= side) at[i].x -= side;
      objects[i]->transform().SetPosition(at[i]);
    }
  }
  long Events() const {
    long n = 0;
    for (const Counter* c : counters) n += c->events;
    return n;
  }

  std::unique_ptr<engine::Scene> scene;
  engine::PhysicsSystem* physics = nullptr;
  std::vector<GameObject*> objects;
  std::vector<Counter*> counters;
  std::vector<Vector3> at;
  std::vector<float> speed;
  float side;
};

void RunContacts(benchmark::State& state, float side) {
  Field f(static_cast<int>(state.range(0)), side);
  for (int i = 0; i < 200; ++i) {  // settle: buffers grown, pairs established
    f.Place();
    f.physics->FixedStep(engine::FrameTime::kFixedDeltaTime);
  }
  const long eventsBefore = f.Events();
  for (auto _ : state) {
    f.Place();
    f.physics->FixedStep(engine::FrameTime::kFixedDeltaTime);
  }
  state.counters["pairs"] = static_cast<double>(f.physics->contactCount());
  state.counters["events/step"] = benchmark::Counter(
      static_cast<double>(f.Events() - eventsBefore) / static_cast<double>(state.iterations()));
}

void BM_Contacts(benchmark::State& state) {
  // Area per mover kept as it is with 300 movers on a 100 x 100 field.
  RunContacts(state, 100 * std::sqrt(static_cast<float>(state.range(0)) / 300));
}
BENCHMARK(BM_Contacts)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_ContactsCrowded(benchmark::State& state) {
  RunContacts(state, 100);
}
BENCHMARK(BM_ContactsCrowded)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Moving the movers alone: the part of BM_Contacts that is not the physics.
void BM_MoveOnly(benchmark::State& state) {
  Field f(static_cast<int>(state.range(0)), 100);
  for (auto _ : state) f.Place();
}
BENCHMARK(BM_MoveOnly)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  Field f(static_cast<int>(state.range(0)) - 100, 100);
  const bool moved = state.range(1) != 0;
  f.Place();
  f.physics->FixedStep(engine::FrameTime::kFixedDeltaTime);
  // From above the field, down through it at a slant, as the park camera looks.
  const engine::Ray ray({-20, 40, -20}, {1, -0.6f, 1});
  engine::RaycastHit hit;
  long hits = 0;
  for (auto _ : state) {
    if (moved) {
      state.PauseTiming();
      f.Place();
      state.ResumeTiming();
    }
    hits += engine::Physics::Raycast(ray, hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)
    ->Args({400, 0})
    ->Args({3000, 0})
    ->Args({400, 1})
    ->Args({3000, 1})
    ->ArgNames({"colliders", "moved"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
