// Fits a UI canvas to the phone's screen. On a tall screen the canvas's reference resolution
// grows by the paddings, so the layout keeps its proportions instead of being squeezed; on a
// phone with ears (a notch) the canvas's content also moves into a child area "SafeArea" inset by
// the paddings, clear of the notch and the home bar. A canvas fits itself when it is made and, if
// the start-up's safe-area step sets new paddings before then, once more.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Multicast.h"

namespace engine {
class Canvas;
class CanvasScaler;
class RectTransform;
class Transform;
}  // namespace engine

class SafeAreaCanvas : public engine::Component {
 public:
  // The name of the inset area the canvas's content moves into.
  static constexpr const char* kSafeAreaName = "SafeArea";

  void Awake() override;
  void OnDestroy() override;

  void RefreshCanvas();
  // Grows the reference resolution by the paddings H (left, right) and V (top, bottom); with
  // addSafeArea, also insets the content by them.
  void ResizeCanvas(engine::Vector2 H, engine::Vector2 V, bool addSafeArea);

  // The reference resolution as the scene set it, before any growth.
  engine::Vector2 referenceResolution() const { return referenceResolution_; }
  // The inset area, once made.
  engine::RectTransform* safeArea() const { return safeAreaRect_; }

 private:
  engine::Canvas* canvas_ = nullptr;
  engine::Transform* canvasTransform_ = nullptr;
  engine::CanvasScaler* canvasScaler_ = nullptr;
  engine::Vector2 referenceResolution_{0, 0};
  engine::GameObject* safeAreaObject_ = nullptr;
  engine::RectTransform* safeAreaRect_ = nullptr;
  engine::Multicast<>::Handle listener_ = 0;
};
