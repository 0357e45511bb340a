// The vehicle end point's payout.
#include "game/waterpark/EndPoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/present/ParticleSystem.h"
#include "game/economy/CoinsController.h"
#include "game/economy/MainPanelController.h"
#include "game/presentation/FlyAniController.h"
#include "game/presentation/ScenesManager.h"
#include "game/rewards/CountdownTimeController.h"
#include "game/tables/DataController.h"

namespace {
void PlayWorldEffect() {
  // The particle effect is optional: without a current instance, or a particle system on it, the
  // payout still goes ahead.
  if (!ScenesManager::Instances) return;
  if (auto* ps = ScenesManager::Instances->GetComponent<engine::ParticleSystem>()) ps->Play();
}
}  // namespace

void EndPoint::OnCollisionEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Car")) return;
  // The speed level picks the capacity entry, and this lookup comes before any label, effect or
  // payment.
  float capacity = DataController::Instance()
                       .CapacityDataList.at(MainPanelController::Instance().m_iSpeedLv())
                       .Capacity;
  float amount = capacity;
  // The double income is read at the moment of the collision: a Capacity of 50 pays 100 while it
  // runs and 50 otherwise.
  if (CountdownTimeController::Off) {
    for (int i = 0; i < 4; ++i) FlyAniController::Instance().ShowCoinsUpAnim("x2");
    amount = capacity + capacity;
  }
  PlayWorldEffect();
  // Unlike a ride, this pays into the progress even when the level-up bar is full.
  CoinsController& coins = CoinsController::Instance();
  // Coins and level-up progress receive the same amount, so a doubled payout also doubles the
  // progress.
  coins.SetCoins(coins.Coins() + amount);
  coins.SetTempCoins(coins.TempCoins() + amount);
}
