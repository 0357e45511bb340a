// The cleaning vehicle: the city's income. When its collider touches a piece of garbage (tag
// "Rubbish") the piece's collider goes off at once, so every piece gets one chance. A piece whose
// level the player's garbage level reaches is swept up: the pickup effects of its kind play on
// the vehicle, the piece shrinks away (it stays in its block at size 0), and one second later the
// payout follows. A piece above the garbage level stays on the street, never to be picked again.
//
// The payout reads everything when it runs, not at the touch: the tools level's Capacity,
// doubled while the minute reward runs, goes to the coins and, while the level-up bar is not
// full and the level-up is within the top, to the level-up progress. A rising label with the
// amount appears over the vehicle and the coin effect plays. A figure at the kerb (tag "Player")
// that the vehicle touches pops its mood emoji (PlayPS).
//
// How the scene wires it: the component sits on the vehicle's object, which carries the
// collider (and the body that makes it report contacts); the payout label is hung under the
// vehicle object's parent.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/city/MashTypeL.h"

namespace engine {
class ParticleSystem;
}

class CitysCleaner : public engine::Component {
 public:
  // The payout label, a template registered under this resource path.
  static constexpr const char* kNumberLabelPath = "CoinsAnim/Number";
  // Seconds between a sweep and its payout.
  static constexpr float kPayoutDelay = 1;
  // Seconds a swept piece takes to shrink away.
  static constexpr float kShrinkTime = 0.1f;
  // The tag of the street's figures, which show their mood when the vehicle touches them.
  static constexpr const char* kFigureTag = "Player";

  // Pickup effects by garbage kind; every entry of a piece's kind plays.
  std::vector<MashTypeL> GarbageType;
  // Plays at every payout.
  engine::Ref<engine::ParticleSystem> CoinParticleSystem;

  CitysCleaner();

  void OnTriggerEnter(engine::Collider& other) override;
  // The payout; runs as the delayed call "IncreaseCoins".
  void IncreaseCoins();
  // The level-up progress: progress coins over the current level-up's experience, at most 1.
  // A level that needs no experience reads as full.
  float m_getPercent();

  // Payouts scheduled and not yet paid.
  int pendingPayouts() const { return pending_; }

 private:
  void PlayPickupEffects(::GarbageType kind);

  int pending_ = 0;
};
