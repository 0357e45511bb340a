// One frame of the whole game with all six park stages built and their queues full: the park,
// the side queues, the tram, the panel and the hub, on the shipped tables.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Debug.h"
#include "scene/GameSession.h"

namespace {

void BM_ParkFrame(benchmark::State& state) {
  engine::Debug::Clear();
  scene::SessionOptions o;
  scene::GameSession session(o);
  for (int i = 1; i <= 6; ++i) {
    session.store().SetString("LVState_lv" + std::to_string(i), "Build");
  }
  // Speed level 10 shows several visitors of every wave.
  session.store().SetInt("m_iSpeedLv_World_1", 10);
  session.Start();
  for (int i = 0; i < 60 * 40; ++i) session.Tick(1.0f / 60);  // waves out, rides going
  for (auto _ : state) session.Tick(1.0f / 60);
  state.counters["objects"] = static_cast<double>(session.scene().objectCount());
  engine::Debug::Clear();
}
BENCHMARK(BM_ParkFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
