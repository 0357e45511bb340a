// Makes OfflineRewardData records out of the rows of LevelOfflineRewardModel_OfflineReward. The
// loader and conversion names are the ones the game has always used, even where they do not match
// the record.
#pragma once

#include <cstdint>
#include <optional>

#include "game/tables/OfflineRewardData.h"
#include "game/tables/TableClasses.h"

class OfflineRewardConfig {
 public:
  OfflineRewardConfig() = delete;

  // The record of the row keyed `id`, or nothing when the table has no such row.
  static std::optional<OfflineRewardData> LoadFile(std::int32_t id);
  static OfflineRewardData GetLevelUpData(
      const TableTool::LevelOfflineRewardModel_OfflineReward& row);
};
