// A city block: the unit the endless street is made of. When the block leaves the spawn zone
// ("CreateCollision") the next block is made behind it; when it leaves the removal zone
// ("UninstallCollison") it is removed. It also passes tip calls on to its tip groups.
//
// How the scene wires it: the component sits on the block template's root, whose own collider
// (a trigger under the block's moving body) is the one that meets the zones.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CitysItemsTips;

class Citys : public engine::Component {
 public:
  static constexpr const char* kSpawnZoneTag = "CreateCollision";
  static constexpr const char* kRemovalZoneTag = "UninstallCollison";

  // The block most recently created or enabled.
  static Citys* Instances;

  // The block's tip groups.
  std::vector<engine::Ref<::CitysItemsTips>> CitysItemsTips;

  void Awake() override { Instances = this; }
  void OnEnable() override { Instances = this; }
  void OnDestroy() override;
  void OnTriggerExit(engine::Collider& other) override;

  // Passed to every tip group of the block, in order; for scene events.
  void OpenItemsTips(int index);
  void CloseItemsTips(int index);
};
