// Stretches a UI element past its parent by the safe area's insets, on phones with ears: a
// background or a dimmer inside the inset "SafeArea" still reaches the screen's edges behind the
// notch. On every other phone the component leaves at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Multicast.h"

class SafeAreaStretch : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  void StretchArea();

 private:
  engine::Multicast<>::Handle listener_ = 0;
};
