// A venue stand's levels.
#include "game/city/VenueUpLvItems.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/present/ParticleSystem.h"
#include "game/city/VenueUpLvManager.h"

// Turns the level saved for a stand's kind into the one object of UpgradeItems on show. The level
// is read through the manager each time, not kept here; Upgrades raises it, swaps the objects and
// lists the kind for the manager's later burst.
int VenueUpLvItems::Level() const {
  VenueUpLvManager* m = VenueUpLvManager::Instances;
  return m ? m->GetCurrentItemsLv(venueType) : 1;
}

// A level read from the save outside the stand's objects shows nothing rather than reaching past
// the list.
void VenueUpLvItems::Show(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(UpgradeItems.size())) return;
  if (const auto& obj = UpgradeItems[static_cast<std::size_t>(index)]) obj->SetActive(on);
}

void VenueUpLvItems::Upgrades() {
  VenueUpLvManager* m = VenueUpLvManager::Instances;
  if (!m) return;
  const int level = Level();
  // With three objects, level 2 saves 3, shows element 2 and hides element 1; level 3 stops here,
  // before anything is saved.
  if (level >= static_cast<int>(UpgradeItems.size())) return;
  m->SetCurrentItemsLv(venueType);
  Show(level, true);
  Show(level - 1, false);
  auto& list = VenueUpLvManager::CurrentUpgradeTypeList;
  if (std::find(list.begin(), list.end(), venueType) == list.end()) list.push_back(venueType);
}

void VenueUpLvItems::UpgradesParticle() {
  if (Upgradeparticle) Upgradeparticle->Play();
}

void VenueUpLvItems::RefreshUpgrades() {
  for (const auto& obj : UpgradeItems) {
    if (obj) obj->SetActive(false);
  }
  Show(Level() - 1, true);
}
