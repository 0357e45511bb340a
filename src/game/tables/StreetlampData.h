// One street lamp level: price and income figures. Loaded with the rest of the data; no rule reads
// it yet. A plain record, filled once by its loader at start-up and only read afterwards.
#pragma once

#include <cstdint>

struct StreetlampData {
  int Lv = 0;
  float LvPice = 0;
  float LvPSIncome = 0;
  float LvPSIncomePrice = 0;
};
