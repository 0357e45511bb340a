// One frame of a busy scene: N objects with a per-frame component, 30% of them moving trigger
// colliders crossing zones (100 for every 1000 objects), 20% walking path tweens, half with a
// pending delayed call. The field grows with N (its depth and its zones in proportion), so every
// size has the same density of movers and zones: ten times the objects should cost about ten
// times the frame. A fixed field would put ten times the movers among each other and a hundred
// times the mover-mover contacts, which measures the crowding rather than how the frame grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/PathTween.h"

namespace {

// Moves its object back and forth along x when it is a mover; counts contacts.
class Walker : public engine::Component {
 public:
  Walker(bool moves, float phase) : moves_(moves), phase_(phase) {
    RegisterMethod("Tick", [this] {
      ++ticks;
      Invoke("Tick", 0.5f);
    });
  }
  void Update() override {
    t_ += 1.0f / 60;
    if (moves_) {
      auto p = transform().localPosition();
      p.x = 50.0f * std::sin(t_ * 0.5f + phase_);
      transform().SetLocalPosition(p);
    }
  }
  void OnTriggerEnter(engine::Collider&) override { ++contacts; }
  int ticks = 0;
  int contacts = 0;

 private:
  bool moves_;
  float phase_;
  float t_ = 0;
};

std::unique_ptr<engine::Scene> MakeScene(int n) {
  auto scene = std::make_unique<engine::Scene>();
  engine::Scene::BuildScope build(*scene);
  // Rows of zones and the depth the objects stand in, 10 rows (100 m) per 1000 objects.
  const int rows = std::max(1, n / 100);
  const int depth = rows * 10;
  for (int z = 0; z < rows * 10; ++z) {
    auto& zone = scene->CreateObject("Zone");
    zone.transform().SetLocalPosition({-50.0f + (z % 10) * 10.0f, 0, (z / 10) * 10.0f});
    zone.AddComponent<engine::BoxCollider>(engine::Vector3(2, 2, 2))->isTrigger = true;
  }
  for (int i = 0; i < n; ++i) {
    auto& obj = scene->CreateObject("Obj");
    bool mover = i % 10 < 3;
    bool walker = i % 10 >= 3 && i % 10 < 5;
    obj.transform().SetLocalPosition({0, 0, static_cast<float>((i * 7) % depth)});
    auto* w = obj.AddComponent<Walker>(mover, static_cast<float>(i));
    if (mover) {
      obj.AddComponent<engine::SphereCollider>()->isTrigger = true;
      obj.AddComponent<engine::Rigidbody>()->isKinematic = true;
    }
    if (walker) {
      auto* path = obj.AddComponent<engine::PathTween>();
      path->waypoints = {{0, 0, 0}, {10, 0, 5}, {20, 0, 0}, {30, 0, 5}};
      path->duration = 8;
      path->loops = -1;
    }
    if (i % 2 == 0) w->Invoke("Tick", 0.5f);
  }
  return scene;
}

void BM_Frame(benchmark::State& state) {
  auto scene = MakeScene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) scene->Tick(1.0f / 60);  // warm up: starts, pools, contacts
  for (auto _ : state) scene->Tick(1.0f / 60);
  state.counters["objects"] = static_cast<double>(scene->objectCount());
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
