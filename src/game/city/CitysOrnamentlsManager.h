// The ornament levels of one world: four kinds (balloons, snack cars, security, trees), each
// from 0 to 5, kept in the save store under the kind's name and the manager's own world
// ("Tree_World_2"), whatever world is current. A purchase raises the level and tells the city's
// ornament display; the income effects the purchases earn are collected in
// OrnamentalPlayParticleEvent, which the main panel raises when the venue-stands popup closes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Multicast.h"
#include "game/city/Ornamental.h"
#include "game/frame/SecenesType.h"

class CitysOrnamentlsManager : public engine::Component {
 public:
  // The live manager: set on creation and whenever it is enabled.
  static CitysOrnamentlsManager* Instances;

  // Raised after each purchase, with the kind.
  engine::Multicast<Ornamental> OrnamentalLvUpEvent;
  // The pending income effects: raised once, then emptied, when the venue-stands popup closes.
  engine::Multicast<> OrnamentalPlayParticleEvent;
  // The world whose levels this manager keeps.
  SecenesType scenesType = SecenesType::World_1;

  void Awake() override { Instances = this; }
  void OnEnable() override { Instances = this; }
  void OnDestroy() override;

  int GetCurrentItemsLv(Ornamental _ornamental);
  // Saves the kind's level + 1 and raises OrnamentalLvUpEvent.
  void OrnamentalLvUp(Ornamental _ornamental);

 private:
  int m_iCurrentItemLv();
  void Setm_iCurrentItemLv(int value);

  Ornamental ornamentalTypeTemp = Ornamental::none;
  int m_icurrentItemlv = 0;
};
