// The axis a Rotation spins about.
#pragma once

#include <cstdint>

enum class RotationType : std::int32_t { None = 0, x = 1, y = 2, z = 3 };
