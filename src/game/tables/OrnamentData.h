// One ornament level: its price (the same for all four city ornament kinds) and its income figures.
// A plain record, filled once by its loader at start-up and only read afterwards.
#pragma once

#include <cstdint>

struct OrnamentData {
  int Lv = 0;
  float LvPice = 0;
  float LvPSIncome = 0;
  float LvPSIncomePrice = 0;
};
