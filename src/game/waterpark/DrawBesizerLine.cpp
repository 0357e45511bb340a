// Sampling the curve through the base points, and the marker that runs along it.
#include "game/waterpark/DrawBesizerLine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Time.h"
#include "engine/present/LineRenderer.h"

std::vector<engine::Vector3> DrawBesizerLine::lsPoint;
ENGINE_STATIC_RESET(DrawBesizerLine_lsPoint, [] {
  DrawBesizerLine::lsPoint.clear();
  DrawBesizerLine::lsPoint.shrink_to_fit();
});

void DrawBesizerLine::Start() {
  lineRender = GetComponent<engine::LineRenderer>();
  std::vector<engine::Vector3> points;
  points.reserve(basePoint.size());
  for (engine::GameObject* p : basePoint) {
    if (p) points.push_back(p->transform().position());
  }
  GetTrackPoint(points);
}

void DrawBesizerLine::GetTrackPoint(const std::vector<engine::Vector3>& points) {
  // A curve needs a section, and a section needs two points: with fewer there is nothing to
  // draw and nothing for the marker.
  if (points.size() < 2 || baseCount <= 0) {
    if (lineRender) lineRender->SetPositionCount(0);
    return;
  }
  const std::vector<engine::Vector3> control = PathControlPointGenerator(points);
  const int count = baseCount * static_cast<int>(points.size());
  if (lineRender) {
    lineRender->SetPositionCount(count);
    // Vertex 0 is the curve's start, so the line does not begin with a stroke from the origin.
    lineRender->SetPosition(0, Interp(control, 0));
  }
  lsPoint.reserve(lsPoint.size() + static_cast<std::size_t>(count - 1));
  for (int i = 1; i < count; ++i) {
    const engine::Vector3 p = Interp(control, static_cast<float>(i) / static_cast<float>(count));
    if (lineRender) lineRender->SetPosition(i, p);
    lsPoint.push_back(p);
  }
}

std::vector<engine::Vector3> DrawBesizerLine::PathControlPointGenerator(
    const std::vector<engine::Vector3>& path) {
  const std::size_t n = path.size();
  if (n < 2) {
    throw std::invalid_argument(
        "DrawBesizerLine::PathControlPointGenerator: a path needs at "
        "least two points");
  }
  std::vector<engine::Vector3> c(n + 2);
  std::copy(path.begin(), path.end(), c.begin() + 1);
  // Mirror the neighbours past the ends, so the spline leaves the first point and reaches the
  // last one heading straight on.
  c[0] = c[1] + (c[1] - c[2]);
  c[n + 1] = c[n] + (c[n] - c[n - 1]);
  const engine::Vector3 gap = c[1] - c[n];
  if (glm::dot(gap, gap) < 1e-10f) {
    // Closed: the ends borrow from the other side of the joint, for a smooth loop.
    c[0] = c[n - 1];
    c[n + 1] = c[2];
  }
  return c;
}

engine::Vector3 DrawBesizerLine::Interp(const std::vector<engine::Vector3>& c, float t) {
  const int sections = static_cast<int>(c.size()) - 3;
  if (sections < 1) {
    throw std::invalid_argument(
        "DrawBesizerLine::Interp: the control points hold no section "
        "(at least four are needed)");
  }
  const int s =
      std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), sections - 1);
  const float u = t * static_cast<float>(sections) - static_cast<float>(s);
  const auto i = static_cast<std::size_t>(s);
  const engine::Vector3& a = c[i];
  const engine::Vector3& b = c[i + 1];
  const engine::Vector3& cc = c[i + 2];
  const engine::Vector3& d = c[i + 3];
  return 0.5f * ((-a + 3.0f * b - 3.0f * cc + d) * (u * u * u) +
                 (2.0f * a - 5.0f * b + 4.0f * cc - d) * (u * u) + (-a + cc) * u + 2.0f * b);
}

void DrawBesizerLine::Update() {
  length += engine::Time::deltaTime() * speed;
  if (length < 0) length = 0;  // a marker set to run backwards waits at the start
  // No samples (a curve of fewer than two points): nowhere for the marker to go.
  if (lsPoint.empty()) return;
  const float last = static_cast<float>(lsPoint.size() - 1);
  if (length >= last) length = last;
  if (sphere) sphere->SetLocalPosition(lsPoint[static_cast<std::size_t>(length)]);
}
