// Canvas placement from the screen size and scaler, and registration with the UI system.
#include "engine/ui/Canvas.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Fits a root overlay canvas to the screen and keeps canvases registered with the UI system while
// they are enabled. drivenByScreen is the gate: when it holds, rect and ApplyScreen work from the
// scene's screen size and scaleFactor; otherwise rect falls back to the RectTransform and
// ApplyScreen does nothing.
float Canvas::scaleFactor() const {
  for (const auto& c : gameObject().components()) {
    auto* s = c->As<CanvasScaler>();
    if (s && s->enabled() && !s->destroyRequested()) return s->currentScaleFactor();
  }
  return 1;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* p = transform().parent(); p; p = p->parent()) {
    if (p->gameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

bool Canvas::drivenByScreen() const {
  return renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas();
}

Rect Canvas::rect() const {
  if (!drivenByScreen()) {
    if (auto* rt = GetComponent<RectTransform>()) return rt->rect();
    return {};
  }
  const InputState& in = scene().input();
  const float k = scaleFactor();
  // A 1080 pixel width at factor 2 gives 540 units, so x runs from -270 to 270. A factor of 0 or
  // less counts as 1.
  const Vector2 size = Vector2(in.screenWidth, in.screenHeight) / (k > 0 ? k : 1.0f);
  return {-size.x / 2, -size.y / 2, size.x, size.y};
}

void Canvas::ApplyScreen() {
  if (!drivenByScreen()) return;
  const InputState& in = scene().input();
  Transform& t = transform();
  const float k = scaleFactor();
  // Placed in world space, so a canvas kept under a plain organising object still covers the
  // screen exactly.
  t.SetRotation(math::Identity());
  t.SetPosition({in.screenWidth / 2.0f, in.screenHeight / 2.0f, 0});
  const Vector3 ps = t.parent() ? t.parent()->lossyScale() : Vector3(1, 1, 1);
  auto div = [](float a, float b) { return b == 0 ? a : a / b; };
  // Divides out the parent's scale: factor 2 under a parent scaled by 4 needs a local scale of
  // 0.5.
  t.SetLocalScale({div(k, ps.x), div(k, ps.y), div(1, ps.z)});
}

std::uint64_t Canvas::WorldVersion(const Matrix4& world) const {
  // The test for 0 gives the first matrix a number even if it equals the identity lastWorld_
  // starts with.
  if (version_ == 0 || std::memcmp(&world, &lastWorld_, sizeof(Matrix4)) != 0) {
    lastWorld_ = world;
    version_ = RectTransform::NextLayoutVersion();
  }
  return version_;
}

void Canvas::OnEnable() {
  scene().System<UISystem>().Register(*this);
}

void Canvas::OnDisable() {
  if (auto* ui = scene().FindSystem<UISystem>()) ui->Unregister(*this);
}

}  // namespace engine
