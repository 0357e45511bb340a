// Path tweens: an even pace along the curve, the end reached at length / speed, facing along the
// path, relative / local / closed waypoints, and the waypoint events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenFixture.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::PathOptions;
using engine::Tween;
using engine::Vector3;

using PathWalk = tweentest::TweenFixture;

TEST_F(PathWalk, BySpeedReachesTheEndAtLengthOverSpeed) {
  const Vector3 wp[] = {{10, 0, 0}, {20, 0, 0}};  // a straight 20 units
  int completes = 0;
  Tween t = tweens()
                .Path(mover->transform(), wp, 5, {.speedBased = true})
                .SetEase(Ease::Linear)
                .OnComplete([&] { ++completes; });
  Advance(2);
  EXPECT_NEAR(t.Duration(), 4, 1e-4f);
  EXPECT_NEAR(x(), 10, 1e-3f);
  Advance(2 - kDt);
  EXPECT_EQ(completes, 0);
  Frames(1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(mover->transform().position(), Vector3(20, 0, 0));
}

TEST_F(PathWalk, KeepsAnEvenPaceOnAnUnevenlySpacedCurve) {
  // Short and long legs of a gentle bend: the curve's own parameter runs at very different
  // speeds on them (the bend is gentle so that a frame's straight step stays close to the arc).
  const Vector3 wp[] = {{1, 0, 0.1f}, {10, 0, 2}, {11, 0, 2.5f}, {20, 0, 7}};
  const float speed = 6;
  tweens().Path(mover->transform(), wp, speed, {.speedBased = true}).SetEase(Ease::Linear);
  std::vector<float> steps;
  Vector3 prev = mover->transform().position();
  for (int i = 0; i < 2000 && tweens().activeCount() > 0; ++i) {
    Frames(1);
    Vector3 p = mover->transform().position();
    steps.push_back(glm::length(p - prev));
    prev = p;
  }
  ASSERT_GT(steps.size(), 10u);
  steps.pop_back();  // the last frame may be a partial one
  auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
  EXPECT_GT(*lo, speed * kDt * 0.97f);
  EXPECT_LT(*hi, speed * kDt * 1.03f);
  EXPECT_EQ(prev, Vector3(20, 0, 7));

  // And it took the curve's length over the speed.
  engine::CatmullRomPath curve;
  const Vector3 points[] = {{0, 0, 0}, wp[0], wp[1], wp[2], wp[3]};
  curve.Build(points, false);
  EXPECT_NEAR((steps.size() + 1) * kDt, curve.length() / speed, kDt);
}

TEST_F(PathWalk, FacesAlongThePath) {
  // East, then a bend to the north: the walker looks east at first and north at the end.
  const Vector3 wp[] = {{10, 0, 0}, {10, 0, 10}};
  tweens()
      .Path(mover->transform(), wp, 2, {.orientToPath = true})
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo);
  Advance(0.1f);
  EXPECT_GT(glm::dot(mover->transform().forward(), Vector3(1, 0, 0)), 0.95f);
  EXPECT_NEAR(mover->transform().up().y, 1, 1e-3f) << "stays upright";
  Advance(1.9f - kDt);
  EXPECT_GT(glm::dot(mover->transform().forward(), Vector3(0, 0, 1)), 0.95f);
  Advance(0.2f);  // on the way back it faces the way it goes
  EXPECT_GT(glm::dot(mover->transform().forward(), Vector3(0, 0, -1)), 0.95f);
}

struct SpaceCase {
  const char* name;
  PathOptions options;
  Vector3 end;  // world position at the end
};

void PrintTo(const SpaceCase& c, std::ostream* os) {
  *os << c.name;
}

// The walker stands at local (5, 0, 0) under a parent at (100, 0, 0); one waypoint (10, 0, 0).
const SpaceCase kSpaces[] = {
    {"WorldAbsolute", {}, {10, 0, 0}},
    {"WorldRelative", {.relative = true}, {115, 0, 0}},
    {"LocalAbsolute", {.local = true}, {110, 0, 0}},
    {"LocalRelative", {.relative = true, .local = true}, {115, 0, 0}},
    {"ClosedReturnsToTheStart", {.closed = true}, {105, 0, 0}},
};

class PathSpace : public tweentest::TweenFixture,
                  public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(PathSpace, EndsWhereTheWaypointsSay) {
  engine::GameObject& parent = scene->CreateObject("parent");
  parent.transform().SetPosition({100, 0, 0});
  mover->transform().SetParent(&parent.transform(), false);
  mover->transform().SetLocalPosition({5, 0, 0});
  const Vector3 wp[] = {{10, 0, 0}};
  tweens().Path(mover->transform(), wp, 1, GetParam().options);
  Advance(1);
  Vector3 p = mover->transform().position();
  EXPECT_NEAR(p.x, GetParam().end.x, 1e-3f);
  EXPECT_NEAR(p.y, GetParam().end.y, 1e-3f);
  EXPECT_NEAR(p.z, GetParam().end.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Tweens, PathSpace, ::testing::ValuesIn(kSpaces),
                         [](const auto& info) { return std::string(info.param.name); });

struct WaypointCase {
  const char* name;
  bool closed;
  int loops;
  LoopType loopType;
  float dt;
  std::vector<int> events;
};

void PrintTo(const WaypointCase& c, std::ostream* os) {
  *os << c.name;
}

const WaypointCase kWaypointCases[] = {
    {"OpenOnce", false, 1, LoopType::Restart, 1.0f / 60, {0, 1, 2}},
    {"ClosedReportsTheReturn", true, 1, LoopType::Restart, 1.0f / 60, {0, 1, 2, 3}},
    {"RestartLoops", false, 2, LoopType::Restart, 1.0f / 60, {0, 1, 2, 0, 1, 2}},
    {"YoyoWalksBack", false, 2, LoopType::Yoyo, 1.0f / 60, {0, 1, 2, 1, 0}},
    {"BigStepsKeepTheOrder", false, 1, LoopType::Restart, 0.7f, {0, 1, 2}},
};

class PathWaypoints : public tweentest::TweenFixture,
                      public ::testing::WithParamInterface<WaypointCase> {};

TEST_P(PathWaypoints, AreReportedInOrder) {
  const WaypointCase& c = GetParam();
  const Vector3 wp[] = {{5, 0, 0}, {5, 0, 5}, {0, 0, 5}};
  std::vector<int> events;
  tweens()
      .Path(mover->transform(), wp, 2, {.closed = c.closed})
      .SetLoops(c.loops, c.loopType)
      .OnWaypoint([&](int i) { events.push_back(i); });
  Advance(5, c.dt);
  EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(Tweens, PathWaypoints, ::testing::ValuesIn(kWaypointCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CatmullRom, PassesThroughItsPointsAndMeasuresAStraightLine) {
  engine::CatmullRomPath path;
  const Vector3 pts[] = {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}};
  path.Build(pts, false);
  EXPECT_NEAR(path.length(), 6, 1e-4f);
  EXPECT_NEAR(path.DistanceOfPoint(1), 3, 1e-4f);
  EXPECT_NEAR(path.PointAtDistance(1.5f).x, 1.5f, 1e-3f);
  EXPECT_EQ(path.PointAtDistance(99), Vector3(6, 0, 0));

  const Vector3 bent[] = {{0, 0, 0}, {4, 0, 1}, {2, 3, 7}, {-1, 0, 2}};
  path.Build(bent, true);
  for (int i = 0; i < 4; ++i) {
    Vector3 p = path.PointAtDistance(path.DistanceOfPoint(i));
    EXPECT_NEAR(glm::length(p - bent[i]), 0, 1e-3f) << "point " << i;
  }
  EXPECT_NEAR(glm::length(path.PointAtDistance(path.length() + 0.5f) - path.PointAtDistance(0.5f)),
              0, 1e-3f)
      << "a closed path wraps";
}

}  // namespace
