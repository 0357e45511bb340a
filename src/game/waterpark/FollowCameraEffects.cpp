// Single-finger taps on the park's stages, and the touch effect that follows the finger.
#include "game/waterpark/FollowCameraEffects.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/present/ParticleSystem.h"
#include "engine/ui/UISystem.h"
#include "game/economy/MainPanelController.h"
#include "game/frame/SaveKeys.h"
#include "game/presentation/HapticFeedbackController.h"
#include "game/waterpark/LVController.h"
#include "game/waterpark/WaterParkWordManager.h"

void FollowCameraEffects::Start() {
  FollowObj = &gameObject();
  if (particleSystes) particleSystes->Clear();
  // A player who has touched the screen before knows what to do: no hand at this launch.
  if (hand && engine::Services::Save().GetString(SaveKeys::IsHandHintDone, "0") == "1") {
    hand->SetActive(false);
  }
}

void FollowCameraEffects::Update() {
  if (engine::Input::touchCount() == touchCount) {
    touch = engine::Input::GetTouch(0);
    if (hand && hand->activeSelf()) {
      hand->SetActive(false);
      engine::Services::Save().SetString(SaveKeys::IsHandHintDone, "1");
    }
    engine::Camera* cam = engine::Camera::main();
    // A finger that went down on the panel is the panel's, not a tap on the park behind it.
    if (cam && !engine::UISystem::IsPointerConsumed()) {
      engine::RaycastHit hit;
      const engine::Ray ray = cam->ScreenPointToRay({touch.position.x, touch.position.y, 0});
      if (engine::Physics::Raycast(ray, hit) &&
          hit.collider->gameObject().CompareTag("WaterPake") &&
          !MainPanelController::IsCurrentPanel) {
        TouchStage(hit.collider->gameObject());
      }
    }
    FollowTouch();
  }
  // The finger is off the screen: the next touch may burst again. A cancelled touch (the
  // window lost the finger) is gone just the same.
  if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
    switchTag = true;
  }
}

void FollowCameraEffects::TouchStage(engine::GameObject& stage) {
  LVController* lv = stage.GetComponent<LVController>();
  if (!lv) {
    throw std::logic_error("FollowCameraEffects: \"" + stage.name +
                           "\" is tagged \"WaterPake\" but has no LVController; the stage's "
                           "tap collider belongs on its stage root");
  }
  // The build comes first, so a tap on a flagged stage builds it and bursts at once.
  if (WaterParkWordManager::Instances)
    WaterParkWordManager::Instances->LvUpClickFlagCallBack(lv->LV);
  if (!switchTag) return;
  switchTag = false;
  if (lv->LVState == LVState::UnBuild) return;
  if (engine::Services::Save().GetString(SaveKeys::IsVibrationOnOff, "on") == "on") {
    HapticFeedbackController::Instances().AndroidHapticFeedbacks(AndroidFeedbackType::Strong);
  }
  lv->OnPlayFrameAnima(lv->LV, true);
}

void FollowCameraEffects::FollowTouch() {
  if (!uiCamera || !FollowObj) return;
  engine::Transform& t = FollowObj->transform();
  const float z = t.position().z;
  const engine::Vector3 screen{touch.position.x, touch.position.y, 0};
  // Points along the finger's ray are linear in the depth: find the depth that lands on z.
  const engine::Vector3 nearPoint = uiCamera->ScreenToWorldPoint(screen);
  const engine::Vector3 farPoint = uiCamera->ScreenToWorldPoint({screen.x, screen.y, 1});
  const float dz = farPoint.z - nearPoint.z;
  float depth = std::abs(dz) > 1e-6f ? (z - nearPoint.z) / dz : -1;
  // A camera looking across z, or that depth behind it: keep the effect's present depth.
  if (depth < 0) depth = uiCamera->WorldToScreenPoint(t.position()).z;
  const engine::Vector3 p = uiCamera->ScreenToWorldPoint({screen.x, screen.y, depth});
  t.SetPosition({p.x, p.y, z});
}
