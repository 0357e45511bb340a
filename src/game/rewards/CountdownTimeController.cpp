// The double-income flag of the minute reward.
#include "game/rewards/CountdownTimeController.h"

#include "engine/core/StaticRegistry.h"

bool CountdownTimeController::Off = false;
ENGINE_STATIC_RESET(CountdownTimeController_Off, [] { CountdownTimeController::Off = false; });
