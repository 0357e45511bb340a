// One group of status tips in a city block: small signs over the street that tell the player
// which boosts run (tip 1 the speed reward, tip 2 the minute reward). The order of the open tips
// is one list for the whole street (CitysObjTools::ItemsTipsQueue): a tip opened again moves to
// the end, and every tip stands in the slot of its place in that list, so the signs of every
// block read the same. A group brings itself up to date when it is enabled or first active, and
// when these operations are called; a block made later shows the state of that moment.
//
// How the scene wires it: the entry at position Id - 1 carries that Id.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/city/ItemsTipsType.h"

class CitysItemsTips : public engine::Component {
 public:
  static constexpr int kSpeedTip = 1;
  static constexpr int kMinuteTip = 2;
  // Where a tip stands for its place in the open list; any later place stands at the origin.
  static constexpr engine::Vector3 kSlots[3] = {
      {-0.35f, 0.1f, 0}, {-1.43f, 0.1f, 0}, {-2.5f, 0.1f, 0}};

  std::vector<ItemsTipsType> ItemsTips;

  void OnEnable() override;
  void Start() override;

  void OpenItemsTips(int id);
  void CloseItemsTips(int id);

  static engine::Vector3 SlotPosition(std::size_t place);

 private:
  void RefreshPos();
};
