// The twenty kinds of street garbage. Each kind has its own look and its own pickup effect on
// the cleaning vehicle; which kinds a player may sweep up is a matter of each piece's level.
#pragma once

#include <cstdint>

enum class GarbageType : std::int32_t {
  garbage_1 = 0,
  garbage_2,
  garbage_3,
  garbage_4,
  garbage_5,
  garbage_6,
  garbage_7,
  garbage_8,
  garbage_9,
  garbage_10,
  garbage_11,
  garbage_12,
  garbage_13,
  garbage_14,
  garbage_15,
  garbage_16,
  garbage_17,
  garbage_18,
  garbage_19,
  garbage_20,
};

inline constexpr int kGarbageTypeCount = 20;
