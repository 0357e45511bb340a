// The two kinds of city speed boost: the plain one the player's taps start, and the big one that
// also sets off the street's firework.
#pragma once

#include <cstdint>

enum class fireworksType : std::int32_t { white = 0, yellow = 1 };
