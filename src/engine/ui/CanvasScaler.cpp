// The canvas scale factor from the screen size and the reference resolution.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) {
    throw std::logic_error(
        "CanvasScaler on '" + gameObject().name +
        "': referenceResolution must be above 0 in both axes; set it to the screen size the "
        "layout was designed for, e.g. (1080, 1920)");
  }
  // A minimised window reports 0; one pixel keeps the log finite.
  const float w = std::max(screenSize.x, 1.0f), h = std::max(screenSize.y, 1.0f);
  const float logWidth = std::log2(w / referenceResolution.x);
  const float logHeight = std::log2(h / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float CanvasScaler::currentScaleFactor() const {
  const InputState& in = scene().input();
  return ComputeScaleFactor(
      {static_cast<float>(in.screenWidth), static_cast<float>(in.screenHeight)});
}

}  // namespace engine
