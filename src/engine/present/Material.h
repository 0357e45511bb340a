// How a surface looks, as a small named record: the renderer finds the shader and settings by
// name and multiplies in the colour and the main texture. Renderers hold their own copy, so
// recolouring one object never recolours another that started from the same material.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  // Name of the main texture; empty: none.
  std::string mainTexture;

  friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace engine
