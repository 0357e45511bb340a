// One venue stand: it shows exactly one of its upgrade objects, the one of its level (element k
// at level k + 1), and an upgrade moves it on to the next. Its effect plays in the upgrade burst
// that follows.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/city/venueType.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class VenueUpLvItems : public engine::Component {
 public:
  ::venueType venueType = ::venueType::none;
  engine::Ref<engine::ParticleSystem> Upgradeparticle;
  std::vector<engine::Ref<engine::GameObject>> UpgradeItems;

  // One level up, unless the stand is at its last; the stand's kind joins the upgrade burst.
  void Upgrades();
  void UpgradesParticle();
  // Shows the object of the stand's level and hides the others.
  void RefreshUpgrades();

 private:
  int Level() const;
  void Show(int index, bool on);
};
