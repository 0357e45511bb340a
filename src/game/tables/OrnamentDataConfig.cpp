// OrnamentData records from LeevelOrnamentUpgrades_Ornament rows.
#include "game/tables/OrnamentDataConfig.h"

#include "game/tables/LocalModelManager.h"

// Turns one row of the shared ornament table into a plain record, or gives nothing when the id has
// no row.
std::optional<OrnamentData> OrnamentDataConfig::LoadFile(std::int32_t id) {
  const TableTool::LeevelOrnamentUpgrades_Ornament* row =
      TableTool::LocalModelManager::Instance().LeevelOrnamentUpgrades_Ornament().GetBeanById(id);
  if (row == nullptr) return std::nullopt;
  // The row belongs to the table's model; copying its values keeps the record valid after the
  // manager is reset.
  return GetVenueUpData(*row);
}

OrnamentData OrnamentDataConfig::GetVenueUpData(
    const TableTool::LeevelOrnamentUpgrades_Ornament& row) {
  OrnamentData data;
  data.Lv = row.Lv();
  data.LvPice = row.LvPice();
  data.LvPSIncome = row.LvPSIncome();
  data.LvPSIncomePrice = row.LvPSIncomePrice();
  return data;
}
