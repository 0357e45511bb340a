// Loading the level records at start-up.
#include "game/tables/DataController.h"

#include <climits>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/StaticRegistry.h"
#include "game/frame/ControllerLog.h"
#include "game/tables/CarSpeedDataConfig.h"
#include "game/tables/CarsDataConfig.h"
#include "game/tables/LevelUpDataConfig.h"
#include "game/tables/LocalModelManager.h"
#include "game/tables/OfflineRewardConfig.h"
#include "game/tables/OrnamentDataConfig.h"
#include "game/tables/PriceDataConfig.h"
#include "game/tables/StreetlampDataConfig.h"

namespace {
// Owns the one DataController, made on first use, and fills its record maps from the tables.
// InitGameData walks each table by the ids 1, 2, 3 and so on, has the matching config class build
// each record, and passes it through Required, which throws on a missing one. SavedLevels then
// reads the highest loaded level of four maps, so it tells the real limits only after Init.
std::unique_ptr<DataController> g_instance;

// A record the loop needs and the table does not have: the table's keys have a gap or a repeat.
template <class Record>
Record Required(std::optional<Record> record, const char* table, const char* key, int id) {
  // With three rows keyed 1, 2 and 4, a loop up to the row count asks for 3, finds nothing and
  // throws here. The exception leaves Init, so the tables after this one stay unloaded.
  if (!record) {
    throw std::runtime_error(std::string(table) + " has no row with " + key + " " +
                             std::to_string(id) +
                             ": its keys must run 1, 2, 3 ... without gaps or repeats");
  }
  return *record;
}

template <class Record>
int HighestLevel(const RecordMap<Record>& records) {
  // The last entry counts as the highest level, which relies on the map being ordered by key. An
  // empty map gives INT_MAX, in effect no limit.
  return records.empty() ? INT_MAX : std::prev(records.end())->first;
}

int Count(const auto& model) {
  // The cast keeps the loops' comparison with the int id signed.
  return static_cast<int>(model.GetAllBeans().size());
}
}  // namespace

ENGINE_STATIC_RESET(DataController_Instance, [] { g_instance.reset(); });

DataController& DataController::Instance() {
  if (!g_instance) g_instance = std::make_unique<DataController>();
  return *g_instance;
}

void DataController::Init() {
  InitGameData();
}

void DataController::InitGameData() {
  auto& tables = TableTool::LocalModelManager::Instance();

  // The level-up loop stops one short of the row count: a table of N rows gives the records
  // 1 to N - 1, which is why the level-up table carries one row more than the last level-up.
  for (int id = 1; id < Count(tables.LevelUpModel_LevelUp()); ++id) {
    LevelUpData data = Required(LevelUpDataConfig::LoadFile(id), "LevelUpModel_LevelUp", "Lv", id);
    // Filed under the level the record itself carries, not under the loop's id.
    levelUpDatas.Add(data.LV, data);
  }
  // From here on the last row counts too: N rows give the records 1 to N. An empty table skips its
  // loop and leaves its map empty without an error.
  for (int id = 1; id <= Count(tables.LevelUpQueueModel_Queue()); ++id) {
    QueueData data =
        Required(CarSpeedDataConfig::LoadFile(id), "LevelUpQueueModel_Queue", "Lv", id);
    QueueDataList.Add(data.Lv, data);
  }
  for (int id = 1; id <= Count(tables.LevelUpCapacityModel_Capacity()); ++id) {
    CapacityData data =
        Required(PriceDataConfig::LoadFile(id), "LevelUpCapacityModel_Capacity", "Lv", id);
    CapacityDataList.Add(data.Lv, data);
  }
  for (int id = 1; id <= Count(tables.LevelUpTicketsModel_Tickets()); ++id) {
    TicketsData data =
        Required(CarsDataConfig::LoadFile(id), "LevelUpTicketsModel_Tickets", "Lv", id);
    TicketsDataList.Add(data.Lv, data);
  }
  for (int id = 1; id <= Count(tables.LeevelOrnamentUpgrades_Ornament()); ++id) {
    OrnamentData data =
        Required(OrnamentDataConfig::LoadFile(id), "LeevelOrnamentUpgrades_Ornament", "Lv", id);
    OrnamentDataList.Add(data.Lv, data);
  }
  for (int id = 1; id <= Count(tables.LeevelStreetlampUpgrades_Decoration()); ++id) {
    StreetlampData data = Required(StreetlampDataConfig::LoadFile(id),
                                   "LeevelStreetlampUpgrades_Decoration", "Lv", id);
    StreetlampDataList.Add(data.Lv, data);
  }
  for (int id = 1; id <= Count(tables.LevelOfflineRewardModel_OfflineReward()); ++id) {
    OfflineRewardData data = Required(OfflineRewardConfig::LoadFile(id),
                                      "LevelOfflineRewardModel_OfflineReward", "Id", id);
    // This record has no level of its own in use here; its key is Id.
    OfflineRewardDataList.Add(data.Id, data);
  }
  ControllerLog::Log("Loading data completed....");
}

SavedLevelLimits DataController::SavedLevels() const {
  SavedLevelLimits limits;
  // Follows the shortened level-up loop: 101 rows load the records 1 to 100, so the limit is 100.
  limits.levelUp = HighestLevel(levelUpDatas);
  // The limits' names differ from the maps': tools are the capacity records, speed the queue
  // records and garbage the tickets records.
  limits.tools = HighestLevel(CapacityDataList);
  limits.speed = HighestLevel(QueueDataList);
  limits.garbage = HighestLevel(TicketsDataList);
  return limits;
}
