// The world roots and the current one.
#include "game/presentation/ScenesManager.h"

#include "engine/core/StaticRegistry.h"

ScenesManager* ScenesManager::Instances = nullptr;
ENGINE_STATIC_RESET(ScenesManager_Instances, [] { ScenesManager::Instances = nullptr; });

void ScenesManager::OnEnable() {
  Instances = this;
}

void ScenesManager::OnDestroy() {
  if (Instances == this) Instances = nullptr;
}
