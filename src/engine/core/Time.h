// Static access to the current scene's frame time. The frame's dt is the only clock of the game.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();
  static float smoothDeltaTime();
  static float fixedDeltaTime();
  // Seconds of game time since the scene started.
  static float time();
  static double timeAsDouble();
  static std::int64_t frameCount();
};

}  // namespace engine
