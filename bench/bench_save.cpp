// Save store timings: a frame's commit (what the frame loop pays at the end of every frame),
// reads (every game rule reads the store directly, nothing is cached) and opening (checks,
// load, backup). Needs only engine_save.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/save/MemorySaveStore.h"
#include "engine/save/SqliteSaveStore.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "tycoon-bench-save-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path Save() const { return path_ / "save.db"; }

 private:
  fs::path path_;
};

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("currentCoins_World_" + std::to_string(i));
  return keys;
}

// 100 keys changed and committed: 50 ints, 50 floats, every value new each frame.
void WriteFrame(engine::SaveStore& store, const std::vector<std::string>& keys, int frame) {
  for (int i = 0; i < 50; ++i) store.SetInt(keys[i], frame * 100 + i);
  for (int i = 50; i < 100; ++i) store.SetFloat(keys[i], static_cast<float>(frame) + 0.25f * i);
  store.Commit();
}

void BM_SaveFrame100Keys(benchmark::State& state) {
  BenchDir dir;
  engine::SqliteSaveStore store(dir.Save());
  const auto keys = Keys(100);
  int frame = 0;
  for (auto _ : state) WriteFrame(store, keys, ++frame);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SaveFrame100Keys)->Unit(benchmark::kMicrosecond);

// A frame as the game makes most of them: the coins and the level-up progress change.
void BM_SaveFrame2Keys(benchmark::State& state) {
  BenchDir dir;
  engine::SqliteSaveStore store(dir.Save());
  float coins = 0.0f;
  for (auto _ : state) {
    coins += 1.5f;
    store.SetFloat("currentCoins_World_1", coins);
    store.SetFloat("percent_World_1", coins * 0.5f);
    store.Commit();
  }
}
BENCHMARK(BM_SaveFrame2Keys)->Unit(benchmark::kMicrosecond);

// A frame that rewrites values the store already has: no transaction at all.
void BM_SaveFrameUnchanged(benchmark::State& state) {
  BenchDir dir;
  engine::SqliteSaveStore store(dir.Save());
  const auto keys = Keys(100);
  WriteFrame(store, keys, 1);
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) store.SetInt(keys[i], 100 + i);
    store.Commit();
  }
}
BENCHMARK(BM_SaveFrameUnchanged)->Unit(benchmark::kMicrosecond);

void BM_MemoryFrame100Keys(benchmark::State& state) {
  engine::MemorySaveStore store;
  const auto keys = Keys(100);
  int frame = 0;
  for (auto _ : state) WriteFrame(store, keys, ++frame);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_MemoryFrame100Keys)->Unit(benchmark::kMicrosecond);

// One read of each type from a store of 300 keys.
void BM_SaveRead(benchmark::State& state) {
  BenchDir dir;
  engine::SqliteSaveStore store(dir.Save());
  const auto keys = Keys(300);
  for (int i = 0; i < 300; ++i) {
    if (i % 3 == 0) store.SetInt(keys[i], i);
    if (i % 3 == 1) store.SetFloat(keys[i], static_cast<float>(i));
    if (i % 3 == 2) store.SetString(keys[i], "Build");
  }
  store.Commit();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt(keys[i], 0));
    benchmark::DoNotOptimize(store.GetFloat(keys[i + 1], 0.0f));
    benchmark::DoNotOptimize(store.GetString(keys[i + 2], "UnBuild"));
    i = (i + 3) % 297;
  }
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_SaveRead);

// Opening a save of 300 keys: lock, quick_check, load, backup rotation; and closing.
void BM_SaveOpen300Keys(benchmark::State& state) {
  BenchDir dir;
  const auto keys = Keys(300);
  {
    engine::SqliteSaveStore store(dir.Save());
    for (int i = 0; i < 300; ++i) store.SetInt(keys[i], i);
  }
  for (auto _ : state) {
    engine::SqliteSaveStore store(dir.Save());
    benchmark::DoNotOptimize(store.GetInt(keys[7], 0));
  }
}
BENCHMARK(BM_SaveOpen300Keys)->Unit(benchmark::kMillisecond);

}  // namespace
