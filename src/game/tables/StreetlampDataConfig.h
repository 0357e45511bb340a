// Makes StreetlampData records out of the rows of LeevelStreetlampUpgrades_Decoration. The loader
// and conversion names are the ones the game has always used, even where they do not match the
// record.
#pragma once

#include <cstdint>
#include <optional>

#include "game/tables/StreetlampData.h"
#include "game/tables/TableClasses.h"

class StreetlampDataConfig {
 public:
  StreetlampDataConfig() = delete;

  // The record of the row keyed `id`, or nothing when the table has no such row.
  static std::optional<StreetlampData> LoadFile(std::int32_t id);
  static StreetlampData GetRazorsUpData(const TableTool::LeevelStreetlampUpgrades_Decoration& row);
};
