// The replacement figure that walks off after a visitor has fallen, written once for all six
// stages: it turns at its stage's "Veer" zones and leaves at its stage's "Destroy" zone. The
// stage-named classes PlayerDeathController_LV1 .. _LV6 (PlayerDeathController_LV.h) only pick
// the stage, which decides the layer ("3D-Trigger-Lv1" ..) of the zones it hears.
//
// It sits on the first child of the figure's root; that object needs a collider and a
// kinematic rigidbody, and the root its own engine::PathTween (see PlayerManager.h).
#pragma once

#include "engine/core/Component.h"
#include "game/waterpark/ParkStage.h"

class PlayerDeathController : public engine::Component {
 public:
  int stageIndex() const { return stage_->index; }

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  explicit PlayerDeathController(int stageIndex);

 private:
  const ParkStage* stage_;
};
