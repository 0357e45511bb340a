// The camera's field of view from the safe area.
#include "game/presentation/SafeAreaComera.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Camera.h"
#include "game/presentation/SafeAreaController.h"

// Copies the controller's field of view as it stands at that moment; nothing here listens to
// SafeAreaInitDoneEvent, so a value Init sets later arrives at the next enable.
void SafeAreaComera::Awake() {
  camera_ = GetComponent<engine::Camera>();
  Apply();
}

void SafeAreaComera::OnEnable() {
  Apply();
}

void SafeAreaComera::Apply() {
  if (!camera_) camera_ = GetComponent<engine::Camera>();
  if (camera_) camera_->fieldOfView = SafeAreaController::Instance().iPhoneVerticalfieldOfView;
}
