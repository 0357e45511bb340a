// Draws a mesh with the renderer's material: one of the built-in low-poly shapes, or a named
// mesh from the renderer's library. The scene is built in code, so most objects are shapes; the
// material's surface (lit, water, cloth ...) is how the scene builder says how one is shaded.
#pragma once

#include <cstdint>
#include <string>

#include "engine/present/Renderer.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad, Cone, Torus };

// What the renderer makes of the shape: the shape itself, or a figure drawn in the shape's box.
enum class MeshLook : std::uint8_t {
  Shape,
  // A little person in the box of a capsule body: body, arms and legs (moved by the pose of the
  // animator above), a hat on some, clothes of a few colours; the head is an object of its own.
  Person,
};

const char* PrimitiveTypeName(PrimitiveType type);

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType s, Color c = {1, 1, 1, 1}) : shape(s) { material.color = c; }
  PrimitiveType shape = PrimitiveType::Cube;
  // A mesh of the renderer's library by name; empty draws `shape`.
  std::string mesh;
  MeshLook look = MeshLook::Shape;
};

}  // namespace engine
