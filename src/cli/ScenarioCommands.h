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
// Numbers as NumberText reads them; each fails with a message naming `what` and the text.
double ParseNumber(const std::string& s, const char* what);
// A number a float holds: no quiet infinity for 1e39.
float ParseFloat(const std::string& s, const char* what);
// A screen position in pixels; any finite number, one beyond a float's range kept as far off the
// screen as a float goes.
float ParseScreenCoordinate(const std::string& s, const char* what);
long long ParseInteger(const std::string& s, const char* what);
long long ParseInteger(const std::string& s, const char* what, long long min, long long max);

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
// city, city street (CityCommands.cpp).
void RegisterCityCommands(ScenarioRunner& runner);
// panel, vibrations (PanelCommands.cpp).
void RegisterPanelCommands(ScenarioRunner& runner);
// rewards [ufo-point|payouts] (RewardsCommands.cpp).
void RegisterRewardsCommands(ScenarioRunner& runner);
// flights, flight AMOUNT, safearea, device MODEL WxH (PresentationCommands.cpp).
void RegisterPresentationCommands(ScenarioRunner& runner);

}  // namespace cli
