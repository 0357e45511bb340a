// Makes LevelUpData records out of the rows of LevelUpModel_LevelUp. The loader and conversion
// names are the ones the game has always used, even where they do not match the record.
#pragma once

#include <cstdint>
#include <optional>

#include "game/tables/LevelUpData.h"
#include "game/tables/TableClasses.h"

class LevelUpDataConfig {
 public:
  LevelUpDataConfig() = delete;

  // The record of the row keyed `id`, or nothing when the table has no such row.
  static std::optional<LevelUpData> LoadFile(std::int32_t id);
  static LevelUpData GetLevelUpData(const TableTool::LevelUpModel_LevelUp& row);
};
