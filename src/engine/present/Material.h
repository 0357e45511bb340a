// How a surface looks, as a small record: which kind of surface it is (the renderer's shading),
// its colour and its main texture. The name is what the rules and the scene call it by; the
// renderer never reads a look out of it. Renderers hold their own copy, so recolouring one object
// never recolours another that started from the same material.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// The kinds of surface the renderer shades, chosen by whoever builds the object.
enum class Surface : std::uint8_t {
  Lit,     // sun and sky light on the colour
  Unlit,   // the colour as it is (glows, signs)
  Water,   // gently waving, glinting water
  Cloth,   // cloth waving in the wind from its left edge (flags)
  Greyed,  // the colour's brightness in grey: something switched off or out of reach
};

struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  // Name of the main texture; empty: none.
  std::string mainTexture;
  Surface surface = Surface::Lit;

  friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace engine
