// Venue levels per world and the upgrade burst.
#include "game/city/VenueUpLvManager.h"

#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "engine/core/StaticRegistry.h"
#include "game/city/VenueUpLvItems.h"
#include "game/frame/SaveKeys.h"

// Keeps each venue kind's level in the save store and passes upgrades, refreshes and effects on to
// the stands. The public level calls first put the kind in venueTypeTemp, from which the private
// accessors build the key. Stands add upgraded kinds to the static list, which the burst plays and
// empties.
VenueUpLvManager* VenueUpLvManager::Instances = nullptr;
std::vector<venueType> VenueUpLvManager::CurrentUpgradeTypeList;
ENGINE_STATIC_RESET(VenueUpLvManager_statics, [] {
  VenueUpLvManager::Instances = nullptr;
  VenueUpLvManager::CurrentUpgradeTypeList.clear();
});

void VenueUpLvManager::Publish() {
  // Must come before the refresh: the stands read their level through Instances and would take
  // level 1 without it.
  Instances = this;
  RefreshUpgrades();
}

void VenueUpLvManager::OnDestroy() {
  // Another manager may have published itself since, and its pointer must stay.
  if (Instances == this) Instances = nullptr;
}

int VenueUpLvManager::m_iCurrentItemLv() {
  m_icurrentItemlv = engine::Services::Save().GetInt(
      SaveKeys::OfWorld(venueTypeName(venueTypeTemp), scenesType), 1);
  return m_icurrentItemlv;
}

void VenueUpLvManager::Setm_iCurrentItemLv(int value) {
  m_icurrentItemlv = value;
  engine::Services::Save().SetInt(SaveKeys::OfWorld(venueTypeName(venueTypeTemp), scenesType),
                                  value);
}

int VenueUpLvManager::GetCurrentItemsLv(venueType _venueType) {
  venueTypeTemp = _venueType;
  return m_iCurrentItemLv();
}

void VenueUpLvManager::SetCurrentItemsLv(venueType _venueType) {
  venueTypeTemp = _venueType;
  // Reads the store afresh, so a kind with nothing saved counts as 1 and is saved as 2.
  Setm_iCurrentItemLv(m_iCurrentItemLv() + 1);
}

void VenueUpLvManager::UpgradeItems(venueType _venueType) {
  for (const auto& stand : venueUpLvItems) {
    if (stand && stand->venueType == _venueType) stand->Upgrades();
  }
}

void VenueUpLvManager::UpgradeItemsParticle() {
  for (venueType t : CurrentUpgradeTypeList) {
    for (const auto& stand : venueUpLvItems) {
      if (stand && stand->venueType == t) stand->UpgradesParticle();
    }
  }
  CurrentUpgradeTypeList.clear();
}

void VenueUpLvManager::RefreshUpgrades() {
  for (const auto& stand : venueUpLvItems) {
    if (stand) stand->RefreshUpgrades();
  }
}
