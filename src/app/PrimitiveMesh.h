// The low-poly shapes every scene object is drawn with, built once on the CPU. Sizes follow
// the engine's usual primitives, so a scene laid out with unit shapes looks the same here:
//   Cube      1 x 1 x 1, centred
//   Sphere    diameter 1, centred
//   Cylinder  diameter 1, height 2 (y -1 .. 1)
//   Capsule   diameter 1, height 2 including the caps
//   Plane     10 x 10 on the xz plane, facing +y, split into a 10 x 10 grid so water can wave
//   Quad      1 x 1 on the xy plane, facing -z (towards a camera that looks along +z)
//   Cone      base diameter 1 at y -0.5, tip at y 0.5
//   Torus     ring diameter 1 in the xz plane, tube diameter 0.25
// Flat faces (cube, plane, quad, the caps) carry their face's normal; the round sides of the
// curved shapes carry the normal of the surface they stand for, so toys light round while the
// renderer still lights per vertex, which the software renderer can afford at 60 frames.
// Every triangle winds so that cross(b - a, c - a) points out of the shape.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/present/MeshRenderer.h"

namespace app {

struct MeshVertex {
  engine::Vector3 position;
  engine::Vector3 normal;
};

struct PrimitiveMesh {
  std::vector<MeshVertex> vertices;  // three per triangle
  // Radius of a sphere round the origin that holds the whole shape, for culling.
  float boundingRadius = 0;

  static PrimitiveMesh Build(engine::PrimitiveType type);
  std::size_t triangleCount() const { return vertices.size() / 3; }
};

// Every shape kind the renderer keeps a mesh for, in the order of the enum.
inline constexpr engine::PrimitiveType kAllPrimitives[] = {
    engine::PrimitiveType::Cube,    engine::PrimitiveType::Sphere, engine::PrimitiveType::Cylinder,
    engine::PrimitiveType::Capsule, engine::PrimitiveType::Plane,  engine::PrimitiveType::Quad,
    engine::PrimitiveType::Cone,    engine::PrimitiveType::Torus};
inline constexpr int kPrimitiveCount = 8;

}  // namespace app
