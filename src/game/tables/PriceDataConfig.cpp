// CapacityData records from LevelUpCapacityModel_Capacity rows.
#include "game/tables/PriceDataConfig.h"

#include "game/tables/LocalModelManager.h"

// Fetches a capacity row through the shared manager and copies its level, capacity and price into
// a record.
std::optional<CapacityData> PriceDataConfig::LoadFile(std::int32_t id) {
  const TableTool::LevelUpCapacityModel_Capacity* row =
      TableTool::LocalModelManager::Instance().LevelUpCapacityModel_Capacity().GetBeanById(id);
  // Tested before the dereference below, so an unknown id gives an empty optional, not a
  // zero-filled record.
  if (row == nullptr) return std::nullopt;
  return GetRazorsUpData(*row);
}

CapacityData PriceDataConfig::GetRazorsUpData(const TableTool::LevelUpCapacityModel_Capacity& row) {
  CapacityData data;
  data.Lv = row.Lv();
  data.Capacity = row.Capacity();
  data.LvPice = row.LvPice();
  return data;
}
