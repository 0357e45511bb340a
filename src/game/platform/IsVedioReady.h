// Keeps a reward button usable only while a rewarded video can be shown: every frame it makes
// the Button on its object interactable exactly when the ad service has a video ready.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class IsVedioReady : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Button> button_;
};
