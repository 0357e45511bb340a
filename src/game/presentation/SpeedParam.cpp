// The ramped, randomised speed of a flying coin.
#include "game/presentation/SpeedParam.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {
// Turns elapsed game time into a per-frame step, measured from the start time and scaled by the
// factor that Init stores.
constexpr float kShortestRamp = 0.1f;
}

void SpeedParam::Init(const SpeedParam& clone) {
  startSpeed = clone.startSpeed;
  endSpeed = clone.endSpeed;
  randomlessFactore = clone.randomlessFactore;
  timeToReachEndSpeed = clone.timeToReachEndSpeed > 0 ? clone.timeToReachEndSpeed : kShortestRamp;
  startTime = engine::Time::time();
  randomizatorInator = engine::Random::Range(1 - randomlessFactore, 1 + randomlessFactore);
}

float SpeedParam::Value() const {
  // With 5 to 20 over 3 seconds, 1.5 seconds in gives t = 0.5 and a speed of 12.5, before the
  // factor and frame time.
  const float t = std::clamp((engine::Time::time() - startTime) / timeToReachEndSpeed, 0.0f, 1.0f);
  return (startSpeed + (endSpeed - startSpeed) * t) * randomizatorInator *
         engine::Time::smoothDeltaTime();
}
