// The base of components that put something in the 3D view: whether it is drawn (the component's
// enabled flag) and its material. Mesh, particle and line renderers derive from it, so code that
// only recolours or hides "the renderer" does not care which kind it has.
#pragma once

#include "engine/core/Component.h"
#include "engine/present/Material.h"

namespace engine {

class Renderer : public Component {
 public:
  // This renderer's own material: changing it changes this object only.
  Material material;
  // Drawn: enabled on an active object.
  bool isVisible() const { return isActiveAndEnabled(); }
};

}  // namespace engine
