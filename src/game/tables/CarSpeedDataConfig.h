// Makes QueueData records out of the rows of LevelUpQueueModel_Queue. The loader and conversion
// names are the ones the game has always used, even where they do not match the record.
#pragma once

#include <cstdint>
#include <optional>

#include "game/tables/QueueData.h"
#include "game/tables/TableClasses.h"

class CarSpeedDataConfig {
 public:
  CarSpeedDataConfig() = delete;

  // The record of the row keyed `id`, or nothing when the table has no such row.
  static std::optional<QueueData> LoadFile(std::int32_t id);
  static QueueData GetRazorsUpData(const TableTool::LevelUpQueueModel_Queue& row);
};
