// Everything one frame draws, gathered from the scene before any GL call: the mesh instances
// sorted by shape (one instanced draw per shape), and the camera-facing sprites of the world
// and of the floating labels. Keeping the gathering apart from GL lets the tests look at what
// would be drawn without a window, and the lists keep their memory from frame to frame.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "app/PrimitiveMesh.h"
#include "app/SpriteBuffer.h"
#include "engine/core/Math.h"

namespace app {

// How a mesh is shaded: the shader's code for its material's surface (engine::Surface).
enum class SurfaceLook : int {
  Lit = 0,    // sun and sky light on the material colour
  Water = 1,  // gently waving, glinting water
  Flag = 2,   // cloth waving in the wind from its left edge
  Unlit = 3,  // the colour as it is (glows, signs)
};

struct MeshInstance {
  engine::Matrix4 model;
  engine::Vector4 color;
  // x: SurfaceLook, y: a phase so neighbours do not move in step, z: 1 for unlit, 0 for lit,
  // w: the draw order, near first (distance along the view; for a slab, minus its top)
  engine::Vector4 params;
};

// The mesh passes of a frame, in drawing order. Each look with its own shader work has its own
// pass, so a pixel only pays for the work of its own look (the software renderer runs both
// sides of a branch). The ground comes after what stands on it, and the big backdrop after the
// park in front of it, so the depth test saves shading the parts they cover.
enum class MeshPass : int {
  Lit = 0,     // the scene's lit and unlit meshes that stand up (they cast the sun's shadow)
  Flag = 1,    // waving cloth (casts too)
  Detail = 2,  // small lit parts whose shadows would not show (a figure's limbs, a hat)
  Ground = 3,  // lit slabs: wide, flat and low (lawns, roads, paths, roofs); they take shadows
  GroundSunlit = 4,  // the parts of the ground no shadow can fall on
  Backdrop = 5,      // the island the renderer puts in an empty scene
  Water = 6,         // the scene's water and the backdrop's sea (takes shadows)
  Blended = 7,       // see-through meshes, over everything else, without writing depth
};
inline constexpr int kMeshPassCount = 8;
static_assert(sizeof(MeshInstance) == 96, "the GL layout expects 96-byte instances");

struct DrawStats {
  std::size_t meshes = 0;  // instances drawn
  std::size_t culled = 0;  // instances outside the view
  std::size_t particles = 0;
  std::size_t texts = 0;
  std::size_t lines = 0;
  std::size_t labels = 0;
};

struct DrawList {
  std::array<std::array<std::vector<MeshInstance>, kPrimitiveCount>, kMeshPassCount> passes;
  // Particles, 3D text, lines and world-space canvases, depth-tested and blended.
  SpriteBuffer world;
  // Floating labels, in screen pixels (origin bottom left).
  SpriteBuffer labels;
  // The renderer put its sea (and perhaps its island) round a scene without water of its own.
  bool backdrop = false;
  // The picture's rows below this height (in clip space: -1 at the bottom, 1 at the top) show
  // the ground everywhere (or what stands on it): the colour there needs no clearing. -1: none.
  float groundBelow = -1;
  // The sky the scene declares (engine::Sky), if any.
  bool hasSky = false;
  engine::Color sky;
  DrawStats stats;

  std::vector<MeshInstance>& Pass(MeshPass pass, engine::PrimitiveType shape) {
    return passes[static_cast<std::size_t>(pass)][static_cast<std::size_t>(shape)];
  }
  const std::vector<MeshInstance>& Pass(MeshPass pass, engine::PrimitiveType shape) const {
    return passes[static_cast<std::size_t>(pass)][static_cast<std::size_t>(shape)];
  }
  // By mesh index: an engine shape or a CoarseShape.
  std::vector<MeshInstance>& Pass(MeshPass pass, int shape) {
    return passes[static_cast<std::size_t>(pass)][static_cast<std::size_t>(shape)];
  }
  const std::vector<MeshInstance>& Pass(MeshPass pass, int shape) const {
    return passes[static_cast<std::size_t>(pass)][static_cast<std::size_t>(shape)];
  }
  const std::vector<MeshInstance>& Pass(MeshPass pass, CoarseShape shape) const {
    return Pass(pass, static_cast<int>(shape));
  }
  void Clear();
};

}  // namespace app
