// One speed level: how many visitors of a wave are visible (also the base of the city's effect
// speeds) and the price of the next speed upgrade. A plain record, filled once by its loader at
// start-up and only read afterwards.
#pragma once

#include <cstdint>

struct QueueData {
  int Lv = 0;
  float QueueCount = 0;
  float LvPice = 0;
};
