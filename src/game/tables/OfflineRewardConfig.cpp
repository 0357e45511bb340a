// OfflineRewardData records from LevelOfflineRewardModel_OfflineReward rows.
#include "game/tables/OfflineRewardConfig.h"

#include "game/tables/LocalModelManager.h"

// Finds the row by its key in the shared offline reward table and copies it into a plain record;
// the first access to that table makes the manager read its file.
std::optional<OfflineRewardData> OfflineRewardConfig::LoadFile(std::int32_t id) {
  // Where several rows share a key, the map holds the later one.
  const TableTool::LevelOfflineRewardModel_OfflineReward* row =
      TableTool::LocalModelManager::Instance().LevelOfflineRewardModel_OfflineReward().GetBeanById(
          id);
  if (row == nullptr) return std::nullopt;
  return GetLevelUpData(*row);
}

OfflineRewardData OfflineRewardConfig::GetLevelUpData(
    const TableTool::LevelOfflineRewardModel_OfflineReward& row) {
  OfflineRewardData data;
  data.Id = row.Id();
  data.Timer = row.Timer();
  data.OfflineBaseReward = row.OfflineBaseReward();
  data.OfflineReward = row.OfflineReward();
  return data;
}
