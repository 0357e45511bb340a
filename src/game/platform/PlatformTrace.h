// Where the hub and the native-plugin bridge write their trace lines. The lines go to the game
// logger's error channel, which the shipped game discards; when the host keeps a developer's
// trace record they are also written there, so tests and scenarios can see them. The same
// record takes the analytics hooks and the reward broadcasts, which reach no service either.
#pragma once

#include <string_view>

// A trace line of the platform bridges.
void PlatformTrace(std::string_view text);
// An entry of another channel of the developer's record ("event", "af-event", "broadcast").
void PlatformRecord(std::string_view channel, std::string_view text);
