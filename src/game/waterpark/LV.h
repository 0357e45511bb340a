// The park stages. The water park uses lv1 .. lv6; the names also make up the saved build-state
// keys ("LVState_lv2"), so they must never change.
#pragma once

#include <cstdint>

enum class LV : std::int32_t { lv1 = 0, lv2, lv3, lv4, lv5, lv6, lv7, lv8, lv9, lv10 };

// "lv1" .. "lv10"; an out-of-range value gives "".
const char* LVName(LV lv);
