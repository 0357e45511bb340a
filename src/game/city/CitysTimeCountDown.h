// The tap boost: each tap on the city's boost button speeds the city up for a moment. A tap
// (re)starts a short countdown of two ticks of 0.25 s; when it runs out the city's boost ends. A
// tap during a running boost restarts the countdown without starting the effects again.
#pragma once

#include "engine/core/Component.h"
#include "game/city/fireworksType.h"

class CitysTimeCountDown : public engine::Component {
 public:
  // The countdown, set on creation.
  static CitysTimeCountDown* Instances;

  void Awake() override { Instances = this; }
  void OnDestroy() override;
  void Update() override;

  // Starts or restarts the tap boost.
  void StartCarsSpeedOpen(fireworksType type);

  // Whether the tap boost runs.
  bool boostRunning() const { return Off; }

 private:
  float CountDownTime = 0.25f;
  float GameTime = 0;
  float timer = 0;
  bool Off = false;
};
