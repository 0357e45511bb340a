// The world roots and the current one.
#include "game/presentation/ScenesManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticRegistry.h"

ScenesManager* ScenesManager::Instances = nullptr;
ENGINE_STATIC_RESET(ScenesManager_Instances, [] { ScenesManager::Instances = nullptr; });

void ScenesManager::OnEnable() {
  Instances = this;
}

void ScenesManager::OnDestroy() {
  if (Instances == this) Instances = nullptr;
}

bool ScenesManager::ShowWorld(SecenesType world) {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return false;
  std::vector<ScenesManager*> roots = scene->FindObjectsOfType<ScenesManager>(true);
  ScenesManager* shown = nullptr;
  for (ScenesManager* r : roots) {
    if (r->secenesType == world && !shown) shown = r;
  }
  if (!shown) {
    engine::Debug::LogWarning(std::string("ScenesManager: the scene has no root of ") +
                              SecenesTypeName(world) + "; the world on show stays");
    return false;
  }
  // The others first, so the one shown is the one enabled last.
  for (ScenesManager* r : roots) {
    if (r != shown) r->gameObject().SetActive(false);
  }
  shown->gameObject().SetActive(true);
  // Already showing: enabling it again would not tell Instances.
  Instances = shown;
  return true;
}
