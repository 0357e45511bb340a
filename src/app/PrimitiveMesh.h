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

// The engine's shapes, in the order of its enum.
inline constexpr engine::PrimitiveType kAllPrimitives[] = {
    engine::PrimitiveType::Cube,    engine::PrimitiveType::Sphere, engine::PrimitiveType::Cylinder,
    engine::PrimitiveType::Capsule, engine::PrimitiveType::Plane,  engine::PrimitiveType::Quad,
    engine::PrimitiveType::Cone,    engine::PrimitiveType::Torus};
inline constexpr int kEngineShapeCount = 8;

// Coarse versions of the round shapes, for parts that are small on the screen (a visitor's
// head, a hat, a can in the street): the same sizes with fewer facets, which the software
// renderer, paying for every triangle it sets up, draws for two thirds of the price or less.
// They follow the engine's shapes in the renderer's list of meshes.
enum class CoarseShape : int { Sphere = kEngineShapeCount, Capsule, Cylinder };
// Parts of the unit cube, for a ground slab drawn in pieces (a slab partly hidden under higher
// ones): its four sides (neither top nor bottom), and its top face alone, which drawn with the
// box of a part of the slab's top is that part of it.
enum class SlabPart : int { Sides = kEngineShapeCount + 3, Top };
// Every mesh the renderer keeps: the engine's shapes, the coarse ones, then the slab parts.
inline constexpr int kPrimitiveCount = kEngineShapeCount + 5;

// The coarse version of a shape on the screen at most this many pixels across; the shape
// itself when it has none or is larger. The facets of a coarse sphere stray from the true
// outline by less than a pixel at that size.
int ShapeForPixels(engine::PrimitiveType type, float pixelsAcross);
inline constexpr float kCoarseBelowPixels = 14;

struct PrimitiveMesh {
  std::vector<MeshVertex> vertices;  // three per triangle
  // Radius of a sphere round the origin that holds the whole shape, for culling.
  float boundingRadius = 0;

  static PrimitiveMesh Build(engine::PrimitiveType type);
  // Any of the renderer's meshes: an engine shape's index, a CoarseShape or a SlabPart.
  static PrimitiveMesh Build(int shape);
  std::size_t triangleCount() const { return vertices.size() / 3; }
};

}  // namespace app
