// The venue stands of one world: their levels (from 1, up to the number of a stand's upgrade
// objects) in the save store under the venue's name and the manager's own world
// ("character_World_3"), the upgrade of every stand of a kind, and the burst of upgrade effects
// for the kinds upgraded since the last burst. The character venue's level also picks the city's
// boost effect.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/city/venueType.h"
#include "game/frame/SecenesType.h"

class VenueUpLvItems;

class VenueUpLvManager : public engine::Component {
 public:
  static VenueUpLvManager* Instances;
  // The kinds upgraded since the last burst, each once, in the order of their first upgrade.
  static std::vector<venueType> CurrentUpgradeTypeList;

  SecenesType scenesType = SecenesType::World_1;
  std::vector<engine::Ref<VenueUpLvItems>> venueUpLvItems;

  void Awake() override { Publish(); }
  void OnEnable() override { Publish(); }
  void OnDestroy() override;

  int GetCurrentItemsLv(venueType _venueType);
  // Saves the kind's level + 1.
  void SetCurrentItemsLv(venueType _venueType);
  // Upgrades every stand of the kind.
  void UpgradeItems(venueType _venueType);
  // Plays the effects of the stands of every kind upgraded since the last burst.
  void UpgradeItemsParticle();
  void RefreshUpgrades();

 private:
  void Publish();
  int m_iCurrentItemLv();
  void Setm_iCurrentItemLv(int value);

  venueType venueTypeTemp = venueType::none;
  int m_icurrentItemlv = 1;
};
