// The reward button's ready switch.
#include "game/platform/IsVedioReady.h"

#include "engine/core/GameObject.h"
#include "game/platform/SolimHelper.h"

void IsVedioReady::Awake() {
  button_ = GetComponent<engine::Button>();
}

void IsVedioReady::Update() {
  // Looked up again if the button came later than this component.
  if (!button_) button_ = GetComponent<engine::Button>();
  if (engine::Button* b = button_.get())
    b->interactable = SolimHelper::Solim_IsRewardedVideoReady();
}
