// Random floating numbers on a tap.
#include "game/presentation/HUDTest.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/present/HudText.h"
#include "engine/ui/UISystem.h"

namespace {
// Watches each frame for a press that the UI has not taken, casts a ray from the main camera
// through the pointer, and shows a random signed number when the ray hits this object.
constexpr int kSize = 50;
constexpr float kSpeed = 1;
constexpr float kAcceleration = 1;
constexpr float kAccelerationScale = 1;
}  // namespace

void HUDTest::Update() {
  if (!engine::Input::GetMouseButtonDown(0) || engine::UISystem::IsPointerConsumed()) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vector2 p = engine::Input::mousePosition();
  engine::RaycastHit hit;
  // The hit must be on this very object; a tap that lands on another collider does nothing.
  if (engine::Physics::Raycast(cam->ScreenPointToRay({p.x, p.y, 0}), hit) &&
      &hit.collider->gameObject() == &gameObject()) {
    OnTap();
  }
}

// Public, so it can run without the ray test; it keeps its own guard on player and HUDRoot.
void HUDTest::OnTap() {
  if (!player || !HUDRoot) return;
  const int n = engine::Random::Range(1, 20);
  // Sign and colour come from this one draw, so they cannot disagree.
  const bool plus = engine::Random::Range(0, 2) == 0;
  HUDRoot->Show((plus ? "+" : "-") + std::to_string(n), &transform(),
                plus ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1}, kSize, kSpeed,
                kAcceleration, kAccelerationScale, engine::HudDirection::Up);
}
