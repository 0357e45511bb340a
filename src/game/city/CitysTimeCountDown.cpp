// The tap boost's countdown.
#include "game/city/CitysTimeCountDown.h"

#include <cmath>

#include "engine/core/StaticRegistry.h"
#include "engine/core/Time.h"
#include "game/city/CitysObjTools.h"

CitysTimeCountDown* CitysTimeCountDown::Instances = nullptr;
ENGINE_STATIC_RESET(CitysTimeCountDown_Instances, [] { CitysTimeCountDown::Instances = nullptr; });

void CitysTimeCountDown::OnDestroy() {
  if (Instances == this) Instances = nullptr;
}

void CitysTimeCountDown::StartCarsSpeedOpen(fireworksType type) {
  Off = true;
  GameTime = CountDownTime;
  if (CitysObjTools::Instances) CitysObjTools::Instances->AllCitySpeedOpen(type);
}

void CitysTimeCountDown::Update() {
  if (!Off) return;
  // Read before this frame's tick: 0.25 on the first tick, -0.75 on the second, which ends it.
  const float a = std::fmod(GameTime, 60.0f);
  timer += engine::Time::deltaTime();
  if (timer < CountDownTime) return;
  timer = 0;
  GameTime -= 1;
  if (a <= 0) {
    Off = false;
    if (CitysObjTools::Instances) CitysObjTools::Instances->AllCitySpeedClose();
  }
}
