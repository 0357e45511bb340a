// A UI picture: a sprite by name, tinted by the graphic colour, optionally drawn only in part
// (a filled image: progress bars, draining timers). The fill never leaves 0..1.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  // Name of the sprite; empty draws a plain quad in the colour.
  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Which edge or corner the fill grows from (0 = left / bottom / the method's first corner).
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1, so a tween that overshoots cannot draw more than the whole image.
  void SetFillAmount(float v);

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
