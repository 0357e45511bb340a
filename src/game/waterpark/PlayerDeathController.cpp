// The replacement figure's way off the stage.
#include "game/waterpark/PlayerDeathController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

PlayerDeathController::PlayerDeathController(int stageIndex) : stage_(&ParkStage::Of(stageIndex)) {}

void PlayerDeathController::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& zone = other.gameObject();
  if (!stage_->OnLayer(zone)) return;
  if (zone.CompareTag("Veer")) transform().SetRotation(zone.transform().rotation());
  if (zone.CompareTag("Destroy")) {
    // The figure's root goes, with this object under it.
    engine::Transform* root = transform().parent();
    scene().Destroy(root ? &root->gameObject() : &gameObject());
  }
}
