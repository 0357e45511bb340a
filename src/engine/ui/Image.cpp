// Image fill.
#include "engine/ui/Image.h"

#include "engine/core/Math.h"

namespace engine {

void Image::SetFillAmount(float v) {
  fillAmount_ = math::Clamp01(v);
}

}  // namespace engine
