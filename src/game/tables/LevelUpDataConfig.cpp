// LevelUpData records from LevelUpModel_LevelUp rows.
#include "game/tables/LevelUpDataConfig.h"

#include "game/tables/LocalModelManager.h"

// Looks the id up in the shared level-up table, which the manager reads on first use, and copies
// the row's four values into a record independent of the table.
std::optional<LevelUpData> LevelUpDataConfig::LoadFile(std::int32_t id) {
  const TableTool::LevelUpModel_LevelUp* row =
      TableTool::LocalModelManager::Instance().LevelUpModel_LevelUp().GetBeanById(id);
  // A row lost to a failed file read ends here too, not as an exception.
  if (row == nullptr) return std::nullopt;
  return GetLevelUpData(*row);
}

LevelUpData LevelUpDataConfig::GetLevelUpData(const TableTool::LevelUpModel_LevelUp& row) {
  LevelUpData data;
  data.LV = row.Lv();
  data.LvExpectedReward = row.LvExpectedReward();
  data.LvRewardTimes = row.LvRewardTimes();
  data.LvExperience = row.LvExperience();
  return data;
}
