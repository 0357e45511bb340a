// Makes CapacityData records out of the rows of LevelUpCapacityModel_Capacity. The loader and
// conversion names are the ones the game has always used, even where they do not match the record.
#pragma once

#include <cstdint>
#include <optional>

#include "game/tables/CapacityData.h"
#include "game/tables/TableClasses.h"

class PriceDataConfig {
 public:
  PriceDataConfig() = delete;

  // The record of the row keyed `id`, or nothing when the table has no such row.
  static std::optional<CapacityData> LoadFile(std::int32_t id);
  static CapacityData GetRazorsUpData(const TableTool::LevelUpCapacityModel_Capacity& row);
};
