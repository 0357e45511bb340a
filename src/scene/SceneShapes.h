// The small builders every 3D part of the scene is made with: an empty object placed under a
// parent, a primitive shape in a box, and the look the renderer draws in that box.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/present/MeshRenderer.h"

namespace scene {

inline engine::GameObject& Empty(engine::Scene& s, const std::string& name,
                                 engine::GameObject& parent, engine::Vector3 at = {0, 0, 0}) {
  engine::GameObject& g = s.CreateObject(name, &parent.transform());
  g.transform().SetLocalPosition(at);
  return g;
}

// A primitive shape of `size` centred at `at`.
inline engine::GameObject& Shape(engine::Scene& s, const std::string& name,
                                 engine::GameObject& parent, engine::PrimitiveType shape,
                                 engine::Vector3 at, engine::Vector3 size, engine::Color color) {
  engine::GameObject& g = Empty(s, name, parent, at);
  g.transform().SetLocalScale(size);
  g.AddComponent<engine::MeshRenderer>(shape, color);
  return g;
}

// What the renderer draws in the shape's box: the object stays one shape to the game.
inline engine::GameObject& WithLook(engine::GameObject& g, engine::MeshLook look) {
  g.GetComponent<engine::MeshRenderer>()->look = look;
  return g;
}

}  // namespace scene
