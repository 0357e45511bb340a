// Names of the park stages, as they appear in saved keys.
#include "game/waterpark/LV.h"

const char* LVName(LV lv) {
  static constexpr const char* kNames[] = {"lv1", "lv2", "lv3", "lv4", "lv5",
                                           "lv6", "lv7", "lv8", "lv9", "lv10"};
  auto i = static_cast<std::int32_t>(lv);
  return i >= 0 && i < 10 ? kNames[i] : "";
}
