// What a Shake shakes.
#pragma once

#include <cstdint>

enum class ShakeType : std::int32_t { POSITION = 0, ROTATION = 1, SCALE = 2 };
