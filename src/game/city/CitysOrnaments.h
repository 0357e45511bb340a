// The city's ornament display: it switches on the ornament objects of every kind up to the
// kind's level (the scene starts with all of them off) and, after a purchase, the new level's
// object. Each purchase also leaves one call of its income effects with the ornament manager,
// for when the venue-stands popup closes; every such call plays the effects of the kind bought
// last.
//
// The display listens to purchases while it is enabled: hidden with its world, it stops, and
// shown again, it listens again, so ornaments bought after a round trip through another world
// still appear at once.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Multicast.h"
#include "engine/core/Object.h"
#include "game/city/Ornamental.h"
#include "game/city/OrnamentsType.h"

namespace engine {
class GameObject;
}
class CitysOrnamentlsManager;

class CitysOrnaments : public engine::Component {
 public:
  // The street lamps; the rules do nothing with them.
  std::vector<engine::Ref<engine::GameObject>> Lampstandard;
  std::vector<OrnamentsType> OrnamentsList;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override { StopListening(); }
  void OnDestroy() override { StopListening(); }

  // The listener of each purchase.
  void LvUpOrnamentsType(Ornamental ornamental);
  void OrnamentsDetection();
  void CheckedsOrnaments(Ornamental ornamental);
  // Plays the income effects of the kind bought last.
  void PlayParticleSystem();
  void PlayParticleEventType() { PlayParticleSystem(); }
  // Adds 100 coins; for scene events.
  void PlayIncomeTextSystem();

 private:
  void Listen();
  void StopListening();
  static int LevelOf(Ornamental ornamental);

  Ornamental TempOrnamental = Ornamental::none;
  bool started_ = false;
  engine::Ref<CitysOrnamentlsManager> manager_;
  engine::Multicast<Ornamental>::Handle lvUpHandle_ = 0;
  std::vector<engine::Multicast<>::Handle> particleHandles_;
};
