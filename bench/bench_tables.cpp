// Start-up cost of the balance data: DataController::Init over the shipped table files, read
// from bytes already in memory, so the figure is the reader and the record maps alone (no
// disk). The files come from TYCOON_DATA_DIR, or <build>/data next to this executable.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <typeindex>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticRegistry.h"
#include "game/frame/ResourcesManager.h"
#include "game/tables/DataController.h"
#include "game/tables/TableSchema.h"

namespace {

namespace fs = std::filesystem;

fs::path DataDir() {
  if (const char* dir = std::getenv("TYCOON_DATA_DIR")) return dir;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  for (fs::path p = exe.parent_path(); !ec && !p.empty() && p != p.root_path();
       p = p.parent_path()) {
    if (fs::is_directory(p / "data" / "ExcelData")) return p / "data";
  }
  return "data";
}

// Every shipped table file, loaded once, served from memory.
class MemoryTables : public engine::ResourceLoader {
 public:
  bool Read(const fs::path& dir) {
    for (const auto& schema : TableTool::TableSchema::All()) {
      std::ifstream in(dir / "ExcelData" / std::string(schema.name), std::ios::binary);
      if (!in) return false;
      auto asset = std::make_shared<engine::TextAsset>();
      asset->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      files_["ExcelData/" + std::string(schema.name)] = asset;
    }
    return true;
  }
  std::shared_ptr<engine::Resource> Load(const std::string& path, std::type_index kind) override {
    auto it = files_.find(path);
    return it != files_.end() && kind == typeid(engine::TextAsset) ? it->second : nullptr;
  }

 private:
  std::map<std::string, std::shared_ptr<engine::TextAsset>> files_;
};

void BM_LoadAllTables(benchmark::State& state) {
  MemoryTables tables;
  if (!tables.Read(DataDir())) {
    state.SkipWithError("no table files: build tycoon_data or set TYCOON_DATA_DIR");
    return;
  }
  std::size_t records = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::StaticRegistry::ResetAll();  // a fresh start-up: no models, no cache, empty maps
    engine::Debug::Clear();
    ResourcesManager::SetLoader(&tables);
    state.ResumeTiming();

    DataController& data = DataController::Instance();
    data.Init();
    records = static_cast<std::size_t>(data.levelUpDatas.Count() + data.QueueDataList.Count());
    benchmark::DoNotOptimize(records);
  }
  engine::StaticRegistry::ResetAll();
  state.counters["levelUp+queue records"] = static_cast<double>(records);
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);

}  // namespace
