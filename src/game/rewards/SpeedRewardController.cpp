// The speed reward's flag.
#include "game/rewards/SpeedRewardController.h"

#include "engine/core/StaticRegistry.h"

bool SpeedRewardController::MaxSpeedTag = false;
ENGINE_STATIC_RESET(SpeedRewardController_MaxSpeedTag,
                    [] { SpeedRewardController::MaxSpeedTag = false; });
