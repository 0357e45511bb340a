// One speed law of a flying coin: a speed that ramps linearly from startSpeed to endSpeed over
// timeToReachEndSpeed seconds and then holds, times a random factor drawn per coin, so the coins
// of one burst do not move in step. The value is per frame (the frame time is already in it): a
// distance, an angle or a steering factor for this frame.
#pragma once

struct SpeedParam {
  float startSpeed = 5;
  float endSpeed = 20;
  // The random spread, as a fraction: the factor is drawn from [1 - spread, 1 + spread].
  float randomlessFactore = 0.25f;
  // Seconds; 0 or less becomes 0.1.
  float timeToReachEndSpeed = 3;
  // Game time when this coin's flight started.
  float startTime = 0;
  float randomizatorInator = 1;

  // Takes `clone`'s law, starts it now and draws this coin's factor.
  void Init(const SpeedParam& clone);
  // This frame's value.
  float Value() const;
};
