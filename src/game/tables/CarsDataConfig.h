// Makes TicketsData records out of the rows of LevelUpTicketsModel_Tickets. The loader and
// conversion names are the ones the game has always used, even where they do not match the record.
#pragma once

#include <cstdint>
#include <optional>

#include "game/tables/TableClasses.h"
#include "game/tables/TicketsData.h"

class CarsDataConfig {
 public:
  CarsDataConfig() = delete;

  // The record of the row keyed `id`, or nothing when the table has no such row.
  static std::optional<TicketsData> LoadFile(std::int32_t id);
  static TicketsData GetRazorsUpData(const TableTool::LevelUpTicketsModel_Tickets& row);
};
