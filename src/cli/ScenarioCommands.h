// Helpers shared by the scenario commands of every area, and the one place that lists the
// areas' command sets. An area writes `void RegisterXxxCommands(ScenarioRunner&)` in its own
// file and adds it to RegisterAreaCommands.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cli {

class ScenarioRunner;

// Stops the run with `msg` (a ScenarioError).
[[noreturn]] void Fail(const std::string& msg);
// Fails with "usage: ..." unless the command has between min and max arguments.
void Expect(const std::vector<std::string>& args, std::size_t min, std::size_t max,
            const char* usage);
double ParseNumber(const std::string& s, const char* what);
long long ParseInteger(const std::string& s, const char* what);

void RegisterAreaCommands(ScenarioRunner& runner);

// coins, coins set N, levels (EconomyCommands.cpp).
void RegisterEconomyCommands(ScenarioRunner& runner);

// text PATH, tap PATH (UiCommands.cpp).
void RegisterUiCommands(ScenarioRunner& runner);

// ads ..., analytics (AdsCommands.cpp).
void RegisterAdsCommands(ScenarioRunner& runner);
// park, stage tap N, levelup set N
void RegisterParkCommands(ScenarioRunner& runner);
// camera, camera point PATH, drag X1 Y1 X2 Y2 FRAMES (CameraCommands.cpp).
void RegisterCameraCommands(ScenarioRunner& runner);
// flights, safearea, device MODEL WxH (PresentationCommands.cpp).
void RegisterPresentationCommands(ScenarioRunner& runner);

}  // namespace cli
