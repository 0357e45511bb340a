// One tools level: a visitor's fall chance on a ride, which is also what a garbage piece pays in
// the city, and the price of the next tools upgrade. A plain record, filled once by its loader at
// start-up and only read afterwards.
#pragma once

#include <cstdint>

struct CapacityData {
  int Lv = 0;
  float Capacity = 0;
  float LvPice = 0;
};
