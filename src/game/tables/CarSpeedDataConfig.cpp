// QueueData records from LevelUpQueueModel_Queue rows.
#include "game/tables/CarSpeedDataConfig.h"

#include "game/tables/LocalModelManager.h"

// Finds a row by its key and copies three of its fields into a new record.
std::optional<QueueData> CarSpeedDataConfig::LoadFile(std::int32_t id) {
  const TableTool::LevelUpQueueModel_Queue* row =
      TableTool::LocalModelManager::Instance().LevelUpQueueModel_Queue().GetBeanById(id);
  // Nothing, rather than a zeroed record, lets DataController stop the loading with an error.
  if (row == nullptr) return std::nullopt;
  return GetRazorsUpData(*row);
}

QueueData CarSpeedDataConfig::GetRazorsUpData(const TableTool::LevelUpQueueModel_Queue& row) {
  QueueData data;
  data.Lv = row.Lv();
  data.QueueCount = row.QueueCount();
  data.LvPice = row.LvPice();
  return data;
}
