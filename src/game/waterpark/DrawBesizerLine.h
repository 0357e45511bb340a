// A smooth curve through a row of points: sampled once into a line (a uniform Catmull-Rom
// spline, baseCount samples per base point) and a marker that runs along the samples at
// `speed` samples per second and stops at the last one.
//
// How the scene wires it: the component sits on an object with a LineRenderer (world-space
// points); `basePoint` are the objects the curve passes through, in order, and `sphere` is the
// marker. The samples are world positions and the marker takes them as its local position, so
// the marker's parent belongs at the world origin without rotation or scale.
//
// lsPoint is shared by every instance: a second curve in the same scene appends its samples
// after the first one's, and every marker runs along the list from its start. Loading a scene
// starts it empty again.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

class DrawBesizerLine : public engine::Component {
 public:
  std::vector<engine::GameObject*> basePoint;
  int baseCount = 1000;
  static std::vector<engine::Vector3> lsPoint;
  engine::Transform* sphere = nullptr;
  float speed = 60;

  void Start() override;
  void Update() override;

  // Samples the curve through `points` into the line and lsPoint.
  void GetTrackPoint(const std::vector<engine::Vector3>& points);
  // The path with one extra point at each end, so the spline runs through the first and the
  // last point; a closed path (first and last coincide) wraps around instead.
  static std::vector<engine::Vector3> PathControlPointGenerator(
      const std::vector<engine::Vector3>& path);
  // The uniform Catmull-Rom spline through c[1] .. c[size-2] at t in 0..1.
  static engine::Vector3 Interp(const std::vector<engine::Vector3>& points, float t);

  // The marker's position along the samples.
  float markerPosition() const { return length; }

 private:
  float length = 0;
  engine::LineRenderer* lineRender = nullptr;
};
