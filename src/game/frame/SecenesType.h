// The four worlds of the game. The member name of the current world is saved under
// "SecenesType" and scopes most saved keys.
#pragma once

#include <optional>
#include <string_view>

enum class SecenesType { None = 0, World_1 = 1, World_2 = 2, World_3 = 3, World_4 = 4 };

// "None", "World_1" .. "World_4".
const char* SecenesTypeName(SecenesType type);
std::optional<SecenesType> ParseSecenesType(std::string_view name);
