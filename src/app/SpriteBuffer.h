// A list of textured, coloured triangles waiting to be drawn in one call: UI quads and letters
// on the screen, and in the world the camera-facing sprites (particles, 3D text, lines). All of
// them sample the font atlas, whose white block makes a plain quad. The list keeps its memory
// from frame to frame, so a steady frame does not allocate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/FontAtlas.h"
#include "app/TextLayout.h"
#include "engine/core/Math.h"

namespace app {

struct SpriteVertex {
  float x, y, z;
  float u, v;
  std::uint8_t r, g, b, a;
};
static_assert(sizeof(SpriteVertex) == 24, "the GL layout expects 24-byte sprite vertices");

class SpriteBuffer {
 public:
  void Clear() { vertices_.clear(); }
  // Takes `other`'s triangles for its own (and leaves it the old ones, to reuse their memory).
  void Swap(std::vector<SpriteVertex>& other) { vertices_.swap(other); }
  bool empty() const { return vertices_.empty(); }
  const std::vector<SpriteVertex>& vertices() const { return vertices_; }

  static std::uint32_t Pack(const engine::Color& c);

  void Triangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                engine::Vector2 uva, engine::Vector2 uvb, engine::Vector2 uvc,
                const engine::Color& color);
  // Corners lower left, upper left, upper right, lower right; the picture's top row at the top.
  void Quad(const engine::Vector3& ll, const engine::Vector3& ul, const engine::Vector3& ur,
            const engine::Vector3& lr, const UvRect& uv, const engine::Color& color);
  // An axis-aligned quad on the screen (z 0).
  void Rect(float x0, float y0, float x1, float y1, const UvRect& uv, const engine::Color& color);
  // The letters of a laid-out block: a block point (x, y) lands at origin + x axisX + y axisY.
  // Each letter's colour is multiplied by `tint`.
  void Text(const TextLayout& layout, const engine::Vector3& origin, const engine::Vector3& axisX,
            const engine::Vector3& axisY, const engine::Color& tint);

 private:
  void Push(const engine::Vector3& p, float u, float v, std::uint32_t rgba);
  std::vector<SpriteVertex> vertices_;
};

// A screen list's triangles regrouped into runs of solid ones (all corners in a fully covered
// part of the atlas: plain boxes, the middles of rounded ones) and of textured ones, so the
// solid runs can be drawn without looking into the atlas, which a software renderer pays for
// at every pixel; solid runs of opaque triangles apart again, as they need no blending (which
// reads every pixel back). A triangle joins the latest run of its kind only past later runs
// that it does not overlap (on the screen's x and y), so drawing the runs in order blends every
// pixel as drawing the list in order would. Keeps its memory from frame to frame.
class SpriteRuns {
 public:
  struct Run {
    bool solid = false;
    bool opaque = false;               // solid, and every corner fully opaque
    std::size_t first = 0, count = 0;  // vertices of vertices()
  };
  void Split(const std::vector<SpriteVertex>& triangles, std::span<const UvRect> solidParts);
  const std::vector<SpriteVertex>& vertices() const { return ordered_; }
  const std::vector<Run>& runs() const { return runs_; }

 private:
  struct Group {
    bool solid = false, opaque = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // what its triangles cover
    std::vector<std::uint32_t> triangles;
  };
  std::vector<Group> groups_;
  std::size_t groupCount_ = 0;
  std::vector<SpriteVertex> ordered_;
  std::vector<Run> runs_;
};

}  // namespace app
