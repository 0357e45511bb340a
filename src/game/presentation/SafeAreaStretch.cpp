// A background stretched behind the safe area's insets.
#include "game/presentation/SafeAreaStretch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/SafeAreaController.h"

// Fits the element on creation and at most once more, when the start-up step reports new paddings.
void SafeAreaStretch::Awake() {
  if (!SafeAreaController::Instance().IsPhoneWithEars()) {
    scene().Destroy(this);
    return;
  }
  // Fit first, then subscribe: StretchArea removes listener_, so the other order would cancel the
  // subscription at once.
  StretchArea();
  listener_ = SafeAreaController::Instance().SafeAreaInitDoneEvent.Add([this] { StretchArea(); });
}

void SafeAreaStretch::OnDestroy() {
  if (listener_) SafeAreaController::Instance().SafeAreaInitDoneEvent.Remove(listener_);
  listener_ = 0;
}

void SafeAreaStretch::StretchArea() {
  SafeAreaController& sa = SafeAreaController::Instance();
  if (listener_) sa.SafeAreaInitDoneEvent.Remove(listener_);
  listener_ = 0;
  if (!sa.IsPhoneWithEars()) return;
  auto* rt = GetComponent<engine::RectTransform>();
  if (!rt) return;
  const engine::Vector2 H = sa.iPhoneXHorizontalPadding();
  const engine::Vector2 V = sa.iPhoneXVerticalPadding();
  rt->SetAnchors({0, 0}, {1, 1});
  // The anchors sit on the parent's corners, so these offsets push the edges outwards: V {110,
  // 110} adds 110 above and 110 below.
  rt->SetOffsetMax({H.y, V.x});
  rt->SetOffsetMin({-H.x, -V.y});
}
