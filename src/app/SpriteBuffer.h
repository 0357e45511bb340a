// A list of textured, coloured triangles waiting to be drawn in one call: UI quads and letters
// on the screen, and in the world the camera-facing sprites (particles, 3D text, lines). All of
// them sample the font atlas, whose white block makes a plain quad. The list keeps its memory
// from frame to frame, so a steady frame does not allocate.
#pragma once

#include <cstdint>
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

}  // namespace app
