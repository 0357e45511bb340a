// Lists the garbage pieces in the scene that the next garbage upgrade will unlock: those whose
// level is one above the player's garbage level. The scan runs each time the component is
// enabled.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CitysGarbageItem;

class CitysGarbageManager : public engine::Component {
 public:
  // The result of the last scan, in scan order.
  std::vector<engine::Ref<CitysGarbageItem>> citysGarbageItems;

  void OnEnable() override { Filtrate(); }
  void Filtrate();

 private:
  std::vector<engine::Ref<CitysGarbageItem>> tempList;
};
