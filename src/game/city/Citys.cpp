// Block turnover at the zones.
#include "game/city/Citys.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/physics/Collider.h"
#include "game/city/CitysItemsTips.h"
#include "game/city/CitysObjTools.h"

// Passes zone exits to CitysObjTools, which makes or removes blocks, and tip calls to the block's
// groups, while Instances tracks the latest block.
Citys* Citys::Instances = nullptr;
ENGINE_STATIC_RESET(Citys_Instances, [] { Citys::Instances = nullptr; });

void Citys::OnDestroy() {
  // A newer block may already have taken Instances; clearing it unconditionally would lose that
  // one when an older block goes.
  if (Instances == this) Instances = nullptr;
}

void Citys::OnTriggerExit(engine::Collider& other) {
  CitysObjTools* tools = CitysObjTools::Instances;
  // Without the tools object, zone exits do nothing.
  if (!tools) return;
  if (other.gameObject().CompareTag(kSpawnZoneTag)) {
    tools->InstancesCityObj();
  } else if (other.gameObject().CompareTag(kRemovalZoneTag)) {
    tools->DestroyCityObj(&gameObject());
  }
}

void Citys::OpenItemsTips(int index) {
  for (const auto& group : CitysItemsTips) {
    if (group) group->OpenItemsTips(index);
  }
}

void Citys::CloseItemsTips(int index) {
  for (const auto& group : CitysItemsTips) {
    if (group) group->CloseItemsTips(index);
  }
}
