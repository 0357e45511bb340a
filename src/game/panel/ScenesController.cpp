// The world switch.
#include "game/panel/ScenesController.h"

#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "engine/core/StaticRegistry.h"
#include "game/frame/SaveKeys.h"
#include "game/panel/MainPanel.h"
#include "game/presentation/ScenesManager.h"
#include "game/rewards/CountdownTimeController.h"

// Switches worlds by saving the new name first, then showing the world and refreshing the panel
// and the timer.
ScenesController* ScenesController::Instance = nullptr;
ENGINE_STATIC_RESET(ScenesController_Instance, [] { ScenesController::Instance = nullptr; });

void ScenesController::Awake() {
  Instance = this;
}

void ScenesController::OnDestroy() {
  // A newer controller may already have replaced this one, and its pointer must survive.
  if (Instance == this) Instance = nullptr;
}

void ScenesController::ChangeScenarios(SecenesType secenesType) {
  // This has to come first: the refreshes below read world-scoped values, which would otherwise
  // still be the old world's.
  engine::Services::Save().SetString(SaveKeys::SecenesTypeKey, SecenesTypeName(secenesType));
  ScenesManager::ShowWorld(secenesType);
  if (MainPanel::Instance) MainPanel::Instance->InitMainPanel();
  if (CountdownTimeController::Instances) CountdownTimeController::Instances->DetectionTimer();
}
