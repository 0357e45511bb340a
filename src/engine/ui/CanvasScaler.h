// Sits beside a Canvas and says how big one canvas unit is on the screen. The layout is made
// for a reference resolution; on a real screen the scaler blends between fitting the width and
// fitting the height (matchWidthOrHeight 0 = width, 1 = height), on a log scale so that a screen
// twice as wide and half as high comes out at 1 when matching halfway. It scales with the
// screen by default, since every canvas of ours is laid out for a reference resolution.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  // Used by ConstantPixelSize: canvas units per pixel, as given.
  float scaleFactor = 1;
  // Used by ScaleWithScreenSize.
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;

  // Pixels per canvas unit on a screen of this size. Throws std::logic_error for a reference
  // resolution that is not above 0 (a layout needs the size it was designed for).
  float ComputeScaleFactor(Vector2 screenSize) const;
  // The same for the scene's current screen.
  float currentScaleFactor() const;
};

}  // namespace engine
