// The scan for the pieces of the next garbage level.
#include "game/city/CitysGarbageManager.h"

#include "engine/core/Scene.h"
#include "game/city/CitysGarbageItem.h"
#include "game/economy/MainPanelController.h"

// Rebuilds both lists on each call: it first gathers every piece the scene search returns, then
// keeps those exactly one level up. At garbage level 3 only pieces with garbageLv 4 stay.
void CitysGarbageManager::Filtrate() {
  citysGarbageItems.clear();
  tempList.clear();
  for (CitysGarbageItem* item : scene().FindObjectsOfType<CitysGarbageItem>()) {
    tempList.push_back(item);
  }
  const int next = MainPanelController::Instance().m_iGarbagelv() + 1;
  for (const auto& item : tempList) {
    if (item && item->garbageLv == next) citysGarbageItems.push_back(item);
  }
}
