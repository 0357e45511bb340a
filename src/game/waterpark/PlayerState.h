// Where a park visitor stands with the water: still riding, or already on its way down. Once a
// fall is decided it never goes back.
#pragma once

#include <cstdint>

enum class PlayerState : std::int32_t { Default = 0, FallIntoWater = 1 };
