// The root of a piece of on-screen UI. A screen-space overlay canvas covers the whole screen:
// it places its own transform at the screen centre, scaled by its CanvasScaler, so that every
// element under it has its world position in screen pixels (origin at the bottom left) and a
// coin or label tweened in world space lands where the player sees it. Canvases with a higher
// sortingOrder are drawn, and hit by taps, above lower ones.
//
// A canvas under another canvas is part of that canvas's tree: it does not sort on its own,
// but disabling it hides and un-hits its part of the tree. A world-space canvas keeps its own
// transform and rect; it is drawn by the renderer but the pointer does not reach it (that needs
// a camera ray, which the UI model does not have).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  // Pixels per canvas unit: the enabled CanvasScaler's factor, else 1.
  float scaleFactor() const;
  // No canvas above it.
  bool isRootCanvas() const;
  // A root overlay canvas: its transform and rect follow the screen.
  bool drivenByScreen() const;
  // The canvas's rect in canvas units, centred on its transform (the screen size divided by
  // the scale factor for a screen-driven canvas).
  Rect rect() const;
  // Moves a screen-driven canvas's transform to the screen centre at the scale factor. The UI
  // system does this every frame; layout queries do it on the way.
  void ApplyScreen();

  void OnEnable() override;
  void OnDisable() override;

  // For the UI system's layout pass at the top of the walk: the number of this canvas's matrix
  // (RectTransform::NextLayoutVersion), a new one whenever it differs from the last pass's, so
  // the elements below work theirs out afresh.
  std::uint64_t WorldVersion(const Matrix4& world) const;

 private:
  mutable Matrix4 lastWorld_{1.0f};
  mutable std::uint64_t version_ = 0;
};

}  // namespace engine
