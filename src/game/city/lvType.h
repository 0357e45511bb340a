// Levels of the character venue, as the boost effects list them.
#pragma once

#include <cstdint>

enum class lvType : std::int32_t {
  lv_1 = 0,
  lv_2,
  lv_3,
  lv_4,
  lv_5,
  lv_6,
  lv_7,
  lv_8,
  lv_9,
  lv_10,
  lv_11,
  lv_12,
  lv_13,
  lv_14,
  lv_15,
  lv_16,
  lv_17,
  lv_18,
  lv_19,
  lv_20,
};
