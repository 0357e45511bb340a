// Names the stage a ride-start zone (SendPayerEvents) belongs to; lv1 is stage 1.
#pragma once

#include <cstdint>

enum class LvWaterPark : std::int32_t { lv1 = 0, lv2, lv3, lv4, lv5, lv6 };
