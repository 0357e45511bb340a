// A venue row of the popup.
#include "game/city/VenueStandRow.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/city/CitysOrnamentlsManager.h"
#include "game/city/VenueUpLvManager.h"

void VenueStandRow::Refresh() {
  VenueUpLvManager* m = VenueUpLvManager::Instances;
  if (!m) return;
  const int level = m->GetCurrentItemsLv(venueType);
  const bool top = level >= levels;
  if (Lv) Lv->text = "Lv." + std::to_string(level);
  if (Action) Action->text = top ? "Max" : "Upgrade";
  if (UpgradeButton) UpgradeButton->interactable = !top;
}

void VenueStandRow::OnClick() {
  VenueUpLvManager* m = VenueUpLvManager::Instances;
  if (!m) return;
  m->UpgradeItems(venueType);
  // The burst waits for the popup to close, when the street is in view again.
  if (CitysOrnamentlsManager* ornaments = CitysOrnamentlsManager::Instances) {
    ornaments->OrnamentalPlayParticleEvent.Add([] {
      if (VenueUpLvManager::Instances) VenueUpLvManager::Instances->UpgradeItemsParticle();
    });
  }
  Refresh();
}
