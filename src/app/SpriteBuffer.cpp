// Triangle list building for the sprite renderer.
#include "app/SpriteBuffer.h"

#include <algorithm>

namespace app {

std::uint32_t SpriteBuffer::Pack(const engine::Color& c) {
  auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
  };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

void SpriteBuffer::Push(const engine::Vector3& p, float u, float v, std::uint32_t rgba) {
  vertices_.push_back({p.x, p.y, p.z, u, v, static_cast<std::uint8_t>(rgba),
                       static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba >> 16),
                       static_cast<std::uint8_t>(rgba >> 24)});
}

void SpriteBuffer::Triangle(const engine::Vector3& a, const engine::Vector3& b,
                            const engine::Vector3& c, engine::Vector2 uva, engine::Vector2 uvb,
                            engine::Vector2 uvc, const engine::Color& color) {
  std::uint32_t rgba = Pack(color);
  Push(a, uva.x, uva.y, rgba);
  Push(b, uvb.x, uvb.y, rgba);
  Push(c, uvc.x, uvc.y, rgba);
}

void SpriteBuffer::Quad(const engine::Vector3& ll, const engine::Vector3& ul,
                        const engine::Vector3& ur, const engine::Vector3& lr, const UvRect& uv,
                        const engine::Color& color) {
  if (color.a <= 0) return;
  std::uint32_t rgba = Pack(color);
  Push(ll, uv.u0, uv.v1, rgba);
  Push(ul, uv.u0, uv.v0, rgba);
  Push(ur, uv.u1, uv.v0, rgba);
  Push(ll, uv.u0, uv.v1, rgba);
  Push(ur, uv.u1, uv.v0, rgba);
  Push(lr, uv.u1, uv.v1, rgba);
}

void SpriteBuffer::Rect(float x0, float y0, float x1, float y1, const UvRect& uv,
                        const engine::Color& color) {
  Quad({x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, uv, color);
}

void SpriteBuffer::Text(const TextLayout& layout, const engine::Vector3& origin,
                        const engine::Vector3& axisX, const engine::Vector3& axisY,
                        const engine::Color& tint) {
  for (const PlacedGlyph& g : layout.glyphs()) {
    engine::Color c{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a};
    auto at = [&](float x, float y) { return origin + x * axisX + y * axisY; };
    Quad(at(g.x0, g.y0), at(g.x0, g.y1), at(g.x1, g.y1), at(g.x1, g.y0), g.uv, c);
  }
}

}  // namespace app
