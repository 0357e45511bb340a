// TicketsData records from LevelUpTicketsModel_Tickets rows.
#include "game/tables/CarsDataConfig.h"

#include "game/tables/LocalModelManager.h"

// Finds a row by its key and copies three of its fields into a new record.
std::optional<TicketsData> CarsDataConfig::LoadFile(std::int32_t id) {
  const TableTool::LevelUpTicketsModel_Tickets* row =
      TableTool::LocalModelManager::Instance().LevelUpTicketsModel_Tickets().GetBeanById(id);
  // An empty result, unlike a record of zeros, makes DataController's Required throw.
  if (row == nullptr) return std::nullopt;
  return GetRazorsUpData(*row);
}

TicketsData CarsDataConfig::GetRazorsUpData(const TableTool::LevelUpTicketsModel_Tickets& row) {
  TicketsData data;
  data.Lv = row.Lv();
  data.BasePrice = row.BasePricex();
  data.LvPice = row.LvPice();
  return data;
}
