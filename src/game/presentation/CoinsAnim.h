// Runs the coin flights: a pool of coin images made once from the scene's coin (50 by default),
// parked and hidden while idle. A flight takes idle coins (up to 25, as many as the amount it
// stands for maps onto), shows them at its start point, throws each in a random direction in the
// screen plane and steers it, faster and faster, onto the target, the coin counter's icon. A
// coin that lands is parked again. Flights overlap and share the pool; a coin in the air is never
// taken by a later flight.
//
// The component is enabled while any coin flies and switches itself off when the last one
// lands, so an idle pool costs nothing per frame. A flight allocates nothing.
//
// Positions are world positions in the screen plane; under a screen canvas that is pixels, so
// the scene gives the speeds and the arrival distance in pixels.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "game/presentation/CoinParam.h"
#include "game/presentation/SpeedParam.h"

namespace engine {
class GameObject;
}
class CoinsAnimTarget;

class CoinsAnim : public engine::Component {
 public:
  bool IsInit = false;
  // Where coins fly to; empty: the registered target.
  CoinsAnimTarget* target = nullptr;
  // The coin, pool entry 0; the others are copies of it. It must be an instance of a template.
  engine::GameObject* coinObject = nullptr;
  int objectPoolCount = 50;
  int minAnimCount = 1;
  int maxAnimCount = 25;
  SpeedParam translateSpeedParam;
  SpeedParam directionSpeedParam;
  SpeedParam rotationSpeedParam;
  float scaleRandomFrom = 0.2f;
  float scaleRandomTo = 0.5f;
  // Arrival distance in the screen plane.
  float minDistanceToDone = 0.01f;
  std::vector<CoinParam> coinsParams;
  // Where idle coins are parked; its z becomes the coin's when the pool is built.
  engine::Vector3 hidePos{189.265f, 335.352f, 66.56f};
  engine::Vector3 vec3one{1, 1, 1};
  bool isAnim = false;
  int currentAnimsCount = 0;
  bool isPaused = false;
  std::string unpauseCoroName = "UnpauseCoro";

  // The amount range that maps onto the coin count; with -1 to -1 every flight shows the most.
  int minCoinsAddValue() const { return -1; }
  int maxCoinsAddValue() const { return -1; }

  void Start() override;
  void Update() override;

  void init();
  // A flight from the controller's start point, for the controller's amount.
  void ShowAnim();
  // A coin with this ID has landed.
  void EndAnim(int index);
  // Holds the coins while paused; they move on a quarter second after the pause ends.
  void GameControllerOnApplicationPause(bool pauseStatus);

  // Coins in the air now.
  int flyingCount() const;

 private:
  void StartCoin(CoinParam& coin, const engine::Vector3& from, const engine::Vector3& to);
  void MoveCoin(CoinParam& coin);
  engine::Coroutine UnpauseCoro();
};
