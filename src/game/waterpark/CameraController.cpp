// The park camera: drag to pan the pivot within its rectangle, glide the camera after it.
#include "game/waterpark/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISystem.h"
#include "game/economy/MainPanelController.h"

namespace {

// The primary pointer: the mouse when the host reports it, else the first finger.
struct Pointer {
  bool down = false, held = false, up = false;
  engine::Vector2 position{0, 0};
};

Pointer ReadPointer() {
  if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButton(0) ||
      engine::Input::GetMouseButtonUp(0)) {
    return {engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButton(0),
            engine::Input::GetMouseButtonUp(0), engine::Input::mousePosition()};
  }
  if (engine::Input::touchCount() > 0) {
    const engine::Touch t = engine::Input::GetTouch(0);
    const bool ended =
        t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    return {t.phase == engine::TouchPhase::Began, !ended, ended, t.position};
  }
  return {};
}

}  // namespace

void CameraController::Start() {
  // Level the camera: keep where it looks, drop any roll.
  const engine::Vector3 angles = transform().eulerAngles();
  storeRotation = engine::math::Euler(angles.x, angles.y, 0);
  transform().SetRotation(storeRotation);
  // Without a pivot (a scene error) the camera stays put rather than leaping to the origin.
  CameraTargetPosition = target ? target->position() : transform().position();
  transform().SetPosition(CameraTargetPosition);
  mPosition = {-64.2f, -16.2f, 63.4f};
}

void CameraController::Update() {
  // A popup has the player's attention: the park stays exactly where it is.
  if (MainPanelController::IsCurrentPanel) return;

  const Pointer p = ReadPointer();
  if (p.down) {
    dragging_ = target && !engine::UISystem::IsPointerConsumed();
    cameraX = transform().right();
    cameraY = transform().up();
    initScreenPos = {p.position.x, p.position.y, 0};
    initPosition = CameraTargetPosition;
  }
  // Only a press this controller saw go down pans: a hold that began on the UI, or while a
  // popup was open, would otherwise measure the drag from a stale press and jump the view.
  if (p.held && dragging_) {
    curScreenPos = {p.position.x, p.position.y, 0};
    const engine::Vector3 delta =
        (curScreenPos.x - initScreenPos.x) * cameraX + (curScreenPos.y - initScreenPos.y) * cameraY;
    const engine::Vector3 candidate = initPosition - kDragScale * delta;
    // Each axis on its own, so a drag along one edge still slides along the other.
    const engine::Vector3 current = target->localPosition();
    const bool xInside = candidate.x > static_cast<float>(CameraMoveLeftXMin) &&
                         candidate.x < static_cast<float>(CameraMoveRightXMin);
    const bool zInside = candidate.z > static_cast<float>(CameraMoveDownYMin) &&
                         candidate.z < static_cast<float>(CameraMoveUpYMin);
    target->SetLocalPosition(
        {xInside ? candidate.x : current.x, kPivotY, zInside ? candidate.z : current.z});
    mPosition = target->localPosition();
  }
  if (p.up && dragging_) {
    CameraTargetPosition = target->position();
    dragging_ = false;
  }

  transform().SetPosition(
      engine::math::Lerp(transform().position(), mPosition, engine::Time::deltaTime() * moveSpeed));
}
