// StreetlampData records from LeevelStreetlampUpgrades_Decoration rows.
#include "game/tables/StreetlampDataConfig.h"

#include "game/tables/LocalModelManager.h"

// Reads one street lamp row from the shared table, loaded on its first access, and hands its
// values to the conversion below, which needs the row alone and does no lookup.
std::optional<StreetlampData> StreetlampDataConfig::LoadFile(std::int32_t id) {
  const TableTool::LeevelStreetlampUpgrades_Decoration* row =
      TableTool::LocalModelManager::Instance().LeevelStreetlampUpgrades_Decoration().GetBeanById(
          id);
  if (row == nullptr) return std::nullopt;
  return GetRazorsUpData(*row);
}

StreetlampData StreetlampDataConfig::GetRazorsUpData(
    const TableTool::LeevelStreetlampUpgrades_Decoration& row) {
  StreetlampData data;
  // Taken from the row itself, not from the id passed to LoadFile.
  data.Lv = row.Lv();
  data.LvPice = row.LvPice();
  data.LvPSIncome = row.LvPSIncome();
  data.LvPSIncomePrice = row.LvPSIncomePrice();
  return data;
}
