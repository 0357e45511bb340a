// A polyline drawn through a list of points (a track, a curve through way points), with a width
// and colour that blend from its start to its end. Points are world positions unless
// useWorldSpace is off, in which case they move with the object.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/present/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  float startWidth = 1;
  float endWidth = 1;
  float widthMultiplier = 1;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  bool useWorldSpace = true;
  // Joins the last point back to the first.
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Keeps the points already there; new ones start at the origin. Throws for a negative count.
  void SetPositionCount(int count);
  // Throws std::out_of_range for an index outside 0..positionCount-1.
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  // Replaces every point; the count becomes the number given.
  void SetPositions(std::span<const Vector3> positions);
  const std::vector<Vector3>& positions() const { return positions_; }

  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(const Color& c) { startColor = endColor = c; }

 private:
  void CheckIndex(int index, const char* what) const;
  std::vector<Vector3> positions_;
};

}  // namespace engine
