// Graphic colour as drawn.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::drawColor() const {
  // Alpha multiplies too, with no clamping: 0.5 under a tint alpha of 0.5 gives 0.25.
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const {
  // Looked up afresh on each call; no pointer is kept.
  return GetComponent<RectTransform>();
}

}  // namespace engine
