// Draws a mesh with the renderer's material: one of the built-in low-poly shapes, or a named
// mesh from the renderer's library. The scene is built in code, so most objects are shapes; the
// material's surface (lit, water, cloth ...) is how the scene builder says how one is shaded.
#pragma once

#include <string>

#include "engine/present/Renderer.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad, Cone, Torus };

const char* PrimitiveTypeName(PrimitiveType type);

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType s, Color c = {1, 1, 1, 1}) : shape(s) { material.color = c; }
  PrimitiveType shape = PrimitiveType::Cube;
  // A mesh of the renderer's library by name; empty draws `shape`.
  std::string mesh;
};

}  // namespace engine
