// The countdown label.
#include "game/rewards/Timer.h"

#include "engine/ui/Text.h"
#include "game/rewards/CountdownTimeController.h"

// Polls the controller every frame; without a label or a controller the last text stays.
void Timer::Update() {
  if (timer && CountdownTimeController::Instances) {
    timer->text = CountdownTimeController::Instances->GetCurrentTime();
  }
}
