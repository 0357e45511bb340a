// The two lengths of the minute reward: the 5-minute and the 15-minute offer.
#pragma once

#include <cstdint>

enum class TimeType : std::int32_t { None = 0, FiveMinutes = 1, FifteenMinutes = 2 };

// The seconds a reward of that type adds: 300, 900, and 0 for anything else.
constexpr float TimeTypeSeconds(TimeType type) {
  switch (type) {
    case TimeType::FiveMinutes:
      return 300;
    case TimeType::FifteenMinutes:
      return 900;
    case TimeType::None:
      break;
  }
  return 0;
}
