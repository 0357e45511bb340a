// The field of view of a camera on a phone with ears.
#include "game/presentation/SafeAreaCameraHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Camera.h"
#include "game/presentation/SafeAreaController.h"

void SafeAreaCameraHelper::Awake() {
  camera_ = GetComponent<engine::Camera>();
  if (camera_ && SafeAreaController::Instance().IsPhoneWithEars()) {
    camera_->fieldOfView = fieldOfView;
    return;
  }
  scene().Destroy(this);
}
