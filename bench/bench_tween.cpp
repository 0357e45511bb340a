// Tween timings: one frame's step of N visitors walking their paths (the park's steady load:
// curved paths by speed, facing along the path, looping), and the churn of short tweens made
// and finished every frame (the coin counter and the labels). Needs only engine_tween.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace {

constexpr float kDt = 1.0f / 60;

void BM_PathTweens(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  auto scene = std::make_unique<engine::Scene>();
  auto& tweens = scene->System<engine::TweenSystem>();
  const engine::Vector3 wp[] = {{4, 0, 0}, {6, 0, 5}, {2, 0, 9}, {-3, 0, 6}, {-4, 0, 1}};
  for (int i = 0; i < n; ++i) {
    engine::GameObject& visitor = scene->CreateObject("visitor");
    visitor.transform().SetPosition({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
    tweens
        .Path(visitor.transform(), wp, 2.5f,
              {.speedBased = true, .relative = true, .orientToPath = true})
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  tweens.Step(kDt);  // every walk starts and builds its curve
  for (auto _ : state) {
    tweens.Step(kDt);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PathTweens)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TweenChurn(benchmark::State& state) {
  // Per frame: N value tweens made, stepped once and finished (duration 0), records reused.
  const auto n = static_cast<int>(state.range(0));
  auto scene = std::make_unique<engine::Scene>();
  auto& tweens = scene->System<engine::TweenSystem>();
  float sink = 0;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) tweens.Value(0, 1, 0, [&sink](float v) { sink += v; });
    tweens.Step(kDt);
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenChurn)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
