// Triangle list building for the sprite renderer.
#include "app/SpriteBuffer.h"

#include <algorithm>

namespace app {

// Turns shapes into a flat vertex list, three vertices to a triangle, and regroups such a list
// into runs that need fewer costly draws. Rect and Text both go through Quad, which like Triangle
// packs its colour once and pushes plain vertices. SpriteRuns::Split then reads a finished list
// and sorts whole triangles into groups, moving one forward only where the picture cannot change.
// Its results stay valid until the next Split.
std::uint32_t SpriteBuffer::Pack(const engine::Color& c) {
  auto byte = [](float v) {
    // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128. The clamp comes first because
    // converting a negative float to unsigned is undefined.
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
  // An invisible quad adds nothing, so a list of only such quads stays empty. Triangle makes no
  // such test.
  if (color.a <= 0) return;
  std::uint32_t rgba = Pack(color);
  // v0 is the picture's top row, so the lower corners take v1. Both triangles share the ll-ur
  // diagonal and wind the same way.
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
    // Alpha is multiplied too, so a tint with alpha 0 makes Quad drop every letter.
    engine::Color c{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a};
    auto at = [&](float x, float y) { return origin + x * axisX + y * axisY; };
    Quad(at(g.x0, g.y0), at(g.x0, g.y1), at(g.x1, g.y1), at(g.x1, g.y0), g.uv, c);
  }
}

void SpriteRuns::Split(const std::vector<SpriteVertex>& v, std::span<const UvRect> solidParts) {
  auto solid = [&](const SpriteVertex* c) {
    for (const UvRect& r : solidParts) {
      // The margin of a thousandth of the part's size absorbs rounding in corners that lie right
      // on its edge.
      const float eu = (r.u1 - r.u0) * 1e-3f, ev = (r.v1 - r.v0) * 1e-3f;
      bool in = true;
      // All three corners must lie in the same part; a rectangle is convex, so the whole triangle
      // is then inside it.
      for (int k = 0; k < 3 && in; ++k) {
        in = c[k].u >= r.u0 - eu && c[k].u <= r.u1 + eu && c[k].v >= r.v0 - ev &&
             c[k].v <= r.v1 + ev;
      }
      if (in) return true;
    }
    return false;
  };
  // Only the count is reset; the old groups stay, so their triangle lists can be refilled without
  // allocating.
  groupCount_ = 0;
  const std::size_t triangles = v.size() / 3;
  for (std::size_t t = 0; t < triangles; ++t) {
    const SpriteVertex* c = &v[t * 3];
    const bool isSolid = solid(c);
    const bool isOpaque = isSolid && c[0].a == 255 && c[1].a == 255 && c[2].a == 255;
    const float x0 = std::min({c[0].x, c[1].x, c[2].x}), x1 = std::max({c[0].x, c[1].x, c[2].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y}), y1 = std::max({c[0].y, c[1].y, c[2].y});
    // Back through the groups while they do not overlap it, to the latest one of its kind.
    std::size_t target = groupCount_;
    // For example, a box, a letter on it and a second box elsewhere give two groups, as the second
    // box skips past the letter. Were it to overlap the letter, it would open a third.
    for (std::size_t g = groupCount_; g-- > 0;) {
      const Group& group = groups_[g];
      // Kind is tested before overlap: a triangle may join a group it overlaps, since it is
      // appended after that group's own.
      if (group.solid == isSolid && group.opaque == isOpaque) {
        target = g;
        break;
      }
      // The test uses bounding boxes, so it may stop earlier than needed but never too late.
      // Shapes that merely share an edge do not count as overlapping.
      if (x0 < group.x1 && group.x0 < x1 && y0 < group.y1 && group.y0 < y1) break;
    }
    if (target == groupCount_) {
      if (groups_.size() == groupCount_) groups_.emplace_back();
      Group& fresh = groups_[groupCount_++];
      fresh.solid = isSolid;
      fresh.opaque = isOpaque;
      fresh.x0 = x0;
      fresh.y0 = y0;
      fresh.x1 = x1;
      fresh.y1 = y1;
      fresh.triangles.clear();
    }
    Group& group = groups_[target];
    // The box must grow with each triangle, or later ones could slip past something they overlap.
    group.x0 = std::min(group.x0, x0);
    group.y0 = std::min(group.y0, y0);
    group.x1 = std::max(group.x1, x1);
    group.y1 = std::max(group.y1, y1);
    group.triangles.push_back(static_cast<std::uint32_t>(t));
  }
  // v is still read below, so it must not be this object's own vertices().
  ordered_.clear();
  runs_.clear();
  for (std::size_t g = 0; g < groupCount_; ++g) {
    // ordered_.size() is read before the group's vertices are added, which makes it the run's
    // first vertex.
    runs_.push_back(
        {groups_[g].solid, groups_[g].opaque, ordered_.size(), groups_[g].triangles.size() * 3});
    for (std::uint32_t t : groups_[g].triangles) {
      ordered_.insert(ordered_.end(), v.begin() + t * 3, v.begin() + t * 3 + 3);
    }
  }
}

}  // namespace app
