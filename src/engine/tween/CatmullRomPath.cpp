// Catmull-Rom evaluation and the distance-to-point lookup. A lookup finds the pair of samples
// around a distance by binary search and goes straight between them. Evaluating the curve's own
// parameter in between instead would put the point on the true curve, but the pace would then
// jump at every sample wherever the curve's parameter runs unevenly (next to a short leg), and a
// walker would visibly stutter; at ten samples per leg the straight bits cannot be seen.
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

void CatmullRomPath::Build(std::span<const Vector3> points, bool closed, int samplesPerSegment) {
  if (points.empty()) {
    throw std::invalid_argument(
        "CatmullRomPath::Build: a path needs at least one point; pass the waypoints to walk");
  }
  if (samplesPerSegment < 1) {
    throw std::invalid_argument(
        "CatmullRomPath::Build: samplesPerSegment must be 1 or more (10 suits most paths)");
  }
  points_.assign(points.begin(), points.end());
  closed_ = closed && points_.size() > 1;
  perSegment_ = samplesPerSegment;

  const int segments = segmentCount();
  // Sized once: a path rebuilt in the same storage reallocates only when it is longer.
  const std::size_t count = SampleCount(points_.size(), closed_, perSegment_);
  samples_.clear();
  cumulative_.clear();
  samples_.reserve(count);
  cumulative_.reserve(count);
  samples_.push_back(points_.front());
  cumulative_.push_back(0);
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= perSegment_; ++k) {
      // The last sample of a segment is its end point itself, not a rounded evaluation of it.
      Vector3 p = k == perSegment_
                      ? ControlPoint(s + 1)
                      : Evaluate(static_cast<float>(s) + static_cast<float>(k) / perSegment_);
      cumulative_.push_back(cumulative_.back() + glm::length(p - samples_.back()));
      samples_.push_back(p);
    }
  }
}

std::size_t CatmullRomPath::SampleCount(std::size_t points, bool closed, int samplesPerSegment) {
  const std::size_t segments = points < 2 ? 0 : (closed ? points : points - 1);
  return 1 + segments * static_cast<std::size_t>(samplesPerSegment);
}

int CatmullRomPath::segmentCount() const {
  if (points_.size() < 2) return 0;
  int n = static_cast<int>(points_.size());
  return closed_ ? n : n - 1;
}

Vector3 CatmullRomPath::ControlPoint(int i) const {
  const int n = static_cast<int>(points_.size());
  if (closed_) return points_[static_cast<std::size_t>(((i % n) + n) % n)];
  // Open ends get a mirrored phantom point, so the curve leaves the first point heading for the
  // second and arrives at the last one coming straight from the one before.
  if (i < 0) return 2.0f * points_[0] - points_[1];
  if (i >= n)
    return 2.0f * points_[static_cast<std::size_t>(n - 1)] -
           points_[static_cast<std::size_t>(n - 2)];
  return points_[static_cast<std::size_t>(i)];
}

Vector3 CatmullRomPath::Evaluate(float u) const {
  const int segments = segmentCount();
  if (segments == 0) return points_.empty() ? Vector3(0) : points_.front();
  u = std::clamp(u, 0.0f, static_cast<float>(segments));
  int s = std::min(static_cast<int>(u), segments - 1);
  float f = u - static_cast<float>(s);
  const Vector3 p0 = ControlPoint(s - 1), p1 = ControlPoint(s), p2 = ControlPoint(s + 1),
                p3 = ControlPoint(s + 2);
  // Centripetal knots (square root of the leg lengths). The uniform curve overshoots into loops
  // and cusps where a short leg sits between long ones, and a walker would whip round them.
  auto knot = [](const Vector3& a, const Vector3& b) { return std::sqrt(glm::length(b - a)); };
  const float d12 = knot(p1, p2);
  if (d12 < 1e-4f) return p1 + (p2 - p1) * f;  // a leg of no length
  float d01 = knot(p0, p1), d23 = knot(p2, p3);
  if (d01 < 1e-4f) d01 = d12;  // repeated points: borrow the leg's own spacing
  if (d23 < 1e-4f) d23 = d12;
  const float t0 = 0, t1 = d01, t2 = t1 + d12, t3 = t2 + d23;
  const float t = t1 + f * d12;
  // Barry and Goldman's pyramid of linear blends.
  const Vector3 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
  const Vector3 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
  const Vector3 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
  const Vector3 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
  const Vector3 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
  return b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
}

bool CatmullRomPath::Normalize(float& distance) const {
  const float total = length();
  if (!(total > 0)) return false;
  if (closed_) {
    distance = std::fmod(distance, total);
    if (distance < 0) distance += total;
  } else {
    distance = std::clamp(distance, 0.0f, total);
  }
  return true;
}

Vector3 CatmullRomPath::Between(std::size_t i, float distance) const {
  float span = cumulative_[i + 1] - cumulative_[i];
  float f = span > 0 ? (distance - cumulative_[i]) / span : 0.0f;
  return samples_[i] + (samples_[i + 1] - samples_[i]) * f;
}

Vector3 CatmullRomPath::PointAtDistance(float distance) const {
  std::size_t hint = 0;
  return PointAtDistance(distance, hint);
}

Vector3 CatmullRomPath::PointAtDistance(float distance, std::size_t& hint) const {
  if (points_.empty()) return Vector3(0);
  if (!Normalize(distance)) return points_.front();
  if (distance >= length()) return closed_ ? points_.front() : points_.back();
  const std::size_t last = cumulative_.size() - 2;  // the last sample that starts a piece
  std::size_t i = std::min(hint, last);
  // A walker moves a little each frame: its piece is the one of last time or one of the next.
  for (int tries = 0; tries < 2 && i < last && cumulative_[i + 1] <= distance; ++tries) ++i;
  if (cumulative_[i] > distance || (i < last && cumulative_[i + 1] <= distance)) {
    // The last sample whose length is not above the distance.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - cumulative_.begin() - 1, 0));
    i = std::min(i, last);
  }
  hint = i;
  return Between(i, distance);
}

float CatmullRomPath::DistanceOfPoint(int index) const {
  if (cumulative_.empty() || index <= 0) return 0;
  auto i = static_cast<std::size_t>(index) * static_cast<std::size_t>(perSegment_);
  return cumulative_[std::min(i, cumulative_.size() - 1)];
}

}  // namespace engine
