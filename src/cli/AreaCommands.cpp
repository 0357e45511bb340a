// The command sets of the game's areas, added to every scenario runner.
#include "cli/ScenarioCommands.h"

namespace cli {

void RegisterAreaCommands(ScenarioRunner& runner) {
  RegisterUiCommands(runner);
  RegisterEconomyCommands(runner);
  RegisterAdsCommands(runner);
  RegisterParkCommands(runner);
  RegisterCameraCommands(runner);
  RegisterCityCommands(runner);
  RegisterPanelCommands(runner);
  RegisterRewardsCommands(runner);
  RegisterPresentationCommands(runner);
}

}  // namespace cli
