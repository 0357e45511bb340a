// Choosing the vehicle of the tools level.
#include "game/city/CleanerVehicles.h"

#include "engine/core/GameObject.h"
#include "engine/present/Animator.h"
#include "game/city/CitysObjTools.h"

// Compares the vehicle on show with the one for the tools level and switches objects only when
// they differ. Each refresh first notes the shown vehicle's speed, so a value remains when none is
// shown.
float CleanerVehicles::speed() const {
  return shown_ ? shown_->speed : lastSpeed_;
}

void CleanerVehicles::Refresh() {
  if (shown_) lastSpeed_ = shown_->speed;
  CitysObjTools* tools = CitysObjTools::Instances;
  if (!tools) return;
  engine::Animator* current = tools->CurrentPlayerAnim();
  if (current == shown_.get() && (current || !shown_)) return;
  for (const auto& anim : tools->PlayerAnim) {
    if (anim) anim->gameObject().SetActive(anim.get() == current);
  }
  shown_ = current;
}
