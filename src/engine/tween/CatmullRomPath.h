// A smooth curve through a list of points (centripetal Catmull-Rom), open or closed, sampled into a
// fine polyline with its arc lengths, so a walker can be placed by the distance it has covered:
// that is what makes a visitor walk its path at an even pace however the points are spaced.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CatmullRomPath {
 public:
  // The curve passes through every point in order; a closed curve also runs from the last point
  // back to the first. Each segment is sampled `samplesPerSegment` times for the length table.
  // Storage is kept between builds, so rebuilding a path of the same size allocates nothing.
  void Build(std::span<const Vector3> points, bool closed, int samplesPerSegment = 10);

  // Building a path of `points` points and `samples` samples would not need more storage.
  bool Fits(std::size_t points, std::size_t samples) const {
    return points_.capacity() >= points && samples_.capacity() >= samples &&
           cumulative_.capacity() >= samples;
  }
  void Reserve(std::size_t points, std::size_t samples) {
    points_.reserve(points);
    samples_.reserve(samples);
    cumulative_.reserve(samples);
  }
  // The samples a path of `points` points has.
  static std::size_t SampleCount(std::size_t points, bool closed, int samplesPerSegment);

  float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  int pointCount() const { return static_cast<int>(points_.size()); }
  int segmentCount() const;
  bool closed() const { return closed_; }

  // The point at arc length `distance` from the first point. Open paths clamp to their ends,
  // closed ones wrap around. Between samples the point runs straight, so the pace is exactly
  // even; the samples themselves (control points included) lie on the curve.
  Vector3 PointAtDistance(float distance) const;
  // The same, for a caller that walks the path bit by bit: `hint` keeps the sample index of the
  // last lookup, and a lookup near it skips the search.
  Vector3 PointAtDistance(float distance, std::size_t& hint) const;
  // Arc length from the first point to control point `index`; on a closed path index
  // pointCount() is the return to the first point (the whole length).
  float DistanceOfPoint(int index) const;
  // The curve at parameter u in [0, segmentCount()]: segment floor(u), local u - floor(u).
  Vector3 Evaluate(float u) const;

 private:
  Vector3 ControlPoint(int i) const;
  // The distance made valid (clamped or wrapped); false when the path has no length.
  bool Normalize(float& distance) const;
  Vector3 Between(std::size_t i, float distance) const;

  std::vector<Vector3> points_;
  std::vector<Vector3> samples_;   // the curve at samplesPerSegment steps per segment
  std::vector<float> cumulative_;  // arc length at each sample
  bool closed_ = false;
  int perSegment_ = 10;
};

}  // namespace engine
