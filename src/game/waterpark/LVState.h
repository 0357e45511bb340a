// The build state of a park stage. The names are saved as text under "LVState_" + stage name.
// Default marks a stage that is always there: it shows its ride, never a flag, and is never
// built by a tap.
#pragma once

#include <cstdint>

enum class LVState : std::int32_t { Build = 0, UnBuild = 1, Default = 2 };

// "Build", "UnBuild" or "Default".
const char* LVStateName(LVState state);
