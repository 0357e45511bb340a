// One frame of the city alone, with the street full and the vehicle sweeping; an hour of it for
// the object count; and one frame of the whole game: the park with all six stages built and
// their queues full, the city and the panel, on the shipped tables, with the coin pool's 50
// coins in the air.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/FolderResourceLoader.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/save/MemorySaveStore.h"
#include "game/frame/ResourcesManager.h"
#include "game/presentation/CoinsAnim.h"
#include "game/presentation/FlyAniController.h"
#include "game/tables/DataController.h"
#include "scene/CityBuilder.h"
#include "scene/GameSession.h"

namespace {

constexpr float kDt = 1.0f / 60;

// The city on its own: a scene with the services the rules read and nothing but the city.
struct CityOnly {
  engine::MemorySaveStore store;
  engine::TemplateLibrary templates;
  std::unique_ptr<engine::FolderResourceLoader> loader;
  std::unique_ptr<engine::Scene> scene;

  CityOnly() {
    engine::Services::SetSave(&store);
    loader = std::make_unique<engine::FolderResourceLoader>(scene::GameSession::DefaultDataDir(),
                                                            &templates);
    engine::Services::SetResources(loader.get());
    scene = std::make_unique<engine::Scene>();
    engine::Random::InitState(1);
    DataController::Instance().Init();
    // A garbage level that sweeps half the kinds: payouts, labels and effects all the time.
    store.SetInt("m_iGarbagelv_World_1", 10);
    store.SetInt("m_iSpeedLv_World_1", 10);
    engine::Scene::BuildScope build(*scene);
    scene::BuildCity(*scene, templates, nullptr, {.worlds = 1, .ui = false});
  }
  ~CityOnly() {
    scene.reset();
    engine::Services::SetResources(nullptr);
    engine::Services::SetSave(nullptr);
  }
};

void BM_CityFrame(benchmark::State& state) {
  engine::Debug::Clear();
  CityOnly city;
  for (int i = 0; i < 60 * 30; ++i) city.scene->Tick(kDt);  // the street full
  for (auto _ : state) city.scene->Tick(kDt);
  state.counters["objects"] = static_cast<double>(city.scene->objectCount());
  engine::Debug::Clear();
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMicrosecond);

// An hour of the city at 30 frames a second, for the object count: the most objects alive after
// the first minute against the count at that minute (the street is full by then).
void BM_CityHour(benchmark::State& state) {
  engine::Debug::Clear();
  for (auto _ : state) {
    CityOnly city;
    for (int i = 0; i < 30 * 60; ++i) city.scene->Tick(1.0f / 30);
    const auto atMinute = city.scene->objectCount();
    std::size_t most = atMinute;
    for (int i = 0; i < 30 * 3600; ++i) {
      city.scene->Tick(1.0f / 30);
      most = std::max(most, city.scene->objectCount());
    }
    state.counters["objects_at_minute"] = static_cast<double>(atMinute);
    state.counters["objects_most"] = static_cast<double>(most);
    state.counters["objects_end"] = static_cast<double>(city.scene->objectCount());
    engine::Debug::Clear();
  }
}
BENCHMARK(BM_CityHour)->Unit(benchmark::kSecond)->Iterations(1);

void BM_FullFrame(benchmark::State& state) {
  engine::Debug::Clear();
  scene::SessionOptions o;
  scene::GameSession session(o);
  for (int i = 1; i <= 6; ++i) {
    session.store().SetString("LVState_lv" + std::to_string(i), "Build");
  }
  session.store().SetInt("m_iSpeedLv_World_1", 10);
  session.store().SetInt("m_iGarbagelv_World_1", 10);
  session.Start();
  for (int i = 0; i < 60 * 40; ++i) session.Tick(kDt);  // waves out, rides going, street full
  // Coins thrown from the middle of the screen whenever some have landed, so the whole pool
  // flies.
  FlyAniController& flights = FlyAniController::Instance();
  CoinsAnim* coins = flights.coinsAnim();
  if (!coins) {
    state.SkipWithError("the session has no coin flights");
    return;
  }
  const engine::Vector3 from{640, 360, 0};
  double flying = 0;
  for (auto _ : state) {
    if (coins->flyingCount() < coins->objectPoolCount) flights.ShowCoinsAnim(from, 1000000);
    session.Tick(kDt);
    flying += coins->flyingCount();
  }
  state.counters["objects"] = static_cast<double>(session.scene().objectCount());
  state.counters["coins_flying"] = benchmark::Counter(flying, benchmark::Counter::kAvgIterations);
  engine::Debug::Clear();
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
