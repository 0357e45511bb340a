// The axis a Position moves its object along.
#pragma once

#include <cstdint>

enum class PositionType : std::int32_t { None = 0, x = 1, y = 2, z = 3 };
