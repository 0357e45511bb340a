// An axis-aligned rectangle: position of its lower-left corner and its size. The UI uses it for
// the local rect of an element (relative to its pivot) and for its rect on the screen (pixels,
// origin at the bottom left).
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect MinMax(Vector2 min, Vector2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // The lower and left edges belong to the rect, the upper and right ones do not, so two
  // elements that touch never both claim the pixel on their shared edge.
  bool Contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
