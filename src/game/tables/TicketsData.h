// One garbage level: the ticket a park visitor pays at the end of a ride and the price of the next
// garbage upgrade. A plain record, filled once by its loader at start-up and only read afterwards.
#pragma once

#include <cstdint>

struct TicketsData {
  int Lv = 0;
  float BasePrice = 0;
  float LvPice = 0;
};
