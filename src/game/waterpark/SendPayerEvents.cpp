// The ride-start zone of a stage.
#include "game/waterpark/SendPayerEvents.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/present/ParticleSystem.h"
#include "game/waterpark/PlayerManager.h"
#include "game/waterpark/PlayerWaterPark.h"

void SendPayerEvents::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& entering = other.gameObject();
  PlayerManager* pm = PlayerManager::Instance;
  if (pm && entering.CompareTag(Tags)) {
    auto& riders = pm->RiderList(static_cast<int>(lvWaterPark));
    if (!riders.empty() && riders.front()) {
      // A rider already on its way down into the water is not sent on.
      PlayerWaterPark* rider = PlayerManager::BehaviourOf(*riders.front());
      if (rider && rider->playerState != PlayerState::FallIntoWater) pm->StartGame(riders);
    }
  }
  // Replacement figures pass without a splash.
  if (!particleSystem.empty() && entering.name.find("Death") == std::string::npos) {
    // The splash is the second effect; a zone given only one plays that one.
    std::size_t at = std::min<std::size_t>(1, particleSystem.size() - 1);
    if (particleSystem[at]) particleSystem[at]->Play();
  }
}
