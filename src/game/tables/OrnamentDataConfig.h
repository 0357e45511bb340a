// Makes OrnamentData records out of the rows of LeevelOrnamentUpgrades_Ornament. The loader and
// conversion names are the ones the game has always used, even where they do not match the record.
#pragma once

#include <cstdint>
#include <optional>

#include "game/tables/OrnamentData.h"
#include "game/tables/TableClasses.h"

class OrnamentDataConfig {
 public:
  OrnamentDataConfig() = delete;

  // The record of the row keyed `id`, or nothing when the table has no such row.
  static std::optional<OrnamentData> LoadFile(std::int32_t id);
  static OrnamentData GetVenueUpData(const TableTool::LeevelOrnamentUpgrades_Ornament& row);
};
