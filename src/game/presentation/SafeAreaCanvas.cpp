// A canvas's fit to the screen: the grown reference resolution and the inset area.
#include "game/presentation/SafeAreaCanvas.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/SafeAreaController.h"

// Fits the canvas at once and subscribes for one more fit when the safe area is initialised. Each
// fit widens the scaler's reference resolution, and on a phone with ears also moves the canvas's
// children into an inset area. Without a Canvas the component removes itself before subscribing.
void SafeAreaCanvas::Awake() {
  canvas_ = GetComponent<engine::Canvas>();
  if (!canvas_) {
    scene().Destroy(this);
    return;
  }
  canvasTransform_ = &canvas_->transform();
  canvasScaler_ = GetComponent<engine::CanvasScaler>();
  if (canvasScaler_) referenceResolution_ = canvasScaler_->referenceResolution;
  RefreshCanvas();
  listener_ = SafeAreaController::Instance().SafeAreaInitDoneEvent.Add([this] { RefreshCanvas(); });
}

void SafeAreaCanvas::OnDestroy() {
  // Zero means not subscribed, so a canvas that has had its second fit has nothing to remove.
  if (listener_) SafeAreaController::Instance().SafeAreaInitDoneEvent.Remove(listener_);
  listener_ = 0;
}

void SafeAreaCanvas::RefreshCanvas() {
  SafeAreaController& sa = SafeAreaController::Instance();
  // A canvas fits itself at creation and at most once more, at the first init after it.
  if (listener_) sa.SafeAreaInitDoneEvent.Remove(listener_);
  listener_ = 0;
  const engine::Vector2 H = sa.iPhoneXHorizontalPadding();
  const engine::Vector2 V = sa.iPhoneXVerticalPadding();
  // Ears are tested first, so a device that is both gets the inset area; one that is neither is
  // left unchanged.
  if (sa.IsPhoneWithEars()) {
    ResizeCanvas(H, V, true);
  } else if (sa.IsWideDevice()) {
    ResizeCanvas(H, V, false);
  }
}

void SafeAreaCanvas::ResizeCanvas(engine::Vector2 H, engine::Vector2 V, bool addSafeArea) {
  if (canvasScaler_) {
    // Always from the resolution the scene set, so a second fit does not add up.
    const float m = SafeAreaController::Instance().DownScaleMultiplier();
    // With a width of 1080, H = {30, 30} and m = 1, the new width is 1080 + 60 * 2 = 1200.
    canvasScaler_->referenceResolution = {referenceResolution_.x + (H.x + H.y) * 2 * m,
                                          referenceResolution_.y + (V.x + V.y) * 2 * m};
  }
  if (!addSafeArea) return;
  if (!safeAreaObject_) {
    // Listed before the area is created, or the area would be among the children and be made its
    // own parent.
    const std::vector<engine::Transform*> children = canvasTransform_->children();
    engine::GameObject& area = scene().CreateObject(kSafeAreaName, canvasTransform_);
    area.transform().SetLocalScale({1, 1, 1});
    area.transform().SetLocalPosition({0, 0, 0});
    safeAreaRect_ = area.AddComponent<engine::RectTransform>();
    safeAreaRect_->SetAnchors({0, 0}, {1, 1});
    safeAreaRect_->SetOffsetMin({0, 0});
    safeAreaRect_->SetOffsetMax({0, 0});
    for (engine::Transform* child : children) child->SetParent(&area.transform(), false);
    safeAreaObject_ = &area;
  }
  // H holds left then right, V top then bottom. H = {10, 20} and V = {30, 40} give a minimum of
  // {10, 40} and a maximum of {-20, -30}, which pulls every edge inwards.
  safeAreaRect_->SetOffsetMin({H.x, V.y});
  safeAreaRect_->SetOffsetMax({-H.y, -V.x});
}
