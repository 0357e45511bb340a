// What a street status tip stands for. The game tells tips apart by their id, not by this label.
#pragma once

#include <cstdint>

enum class ItemsTips : std::int32_t { Speed = 0, Price = 1, Experience = 2 };
