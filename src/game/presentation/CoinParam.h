// One coin of the flight pool: its object, whether it is in the air, where it is heading and
// its own copies of the three speed laws.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "game/presentation/SpeedParam.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct CoinParam {
  int ID = 0;
  // Called with ID when the coin arrives.
  std::function<void(int)> endAnim;
  // The z of every position of the coin's flight.
  float startZ = 0;
  engine::Transform* trans = nullptr;
  engine::GameObject* gObject = nullptr;
  bool used = false;
  // The direction of motion, in the screen plane (z is 0). Not kept at length 1: it shortens
  // while the coin turns.
  engine::Vector3 targetDirection{0, 0, 0};
  SpeedParam translateParam;
  SpeedParam directionParam;
  SpeedParam rotateParam;
  engine::Vector3 tmpVec{0, 0, 0};
  engine::Vector3 desPos{0, 0, 0};
  float minDistance = 0;
  engine::Vector3 hidePos{0, 0, 0};
};
