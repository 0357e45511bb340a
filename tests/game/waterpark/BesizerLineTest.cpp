// The marker path: baseCount samples per base point along a uniform Catmull-Rom curve through
// the points, a closed path sampled as a smooth loop, the marker running `speed` samples per
// second and stopping at the last, the shared sample list, and curves of too few points.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/present/LineRenderer.h"
#include "game/waterpark/DrawBesizerLine.h"
#include "support/SceneFixture.h"

namespace {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class DrawBesizerLineTest : public testsupport::SceneFixture {
 protected:
  // A curve object with its line, base points at `points` and a marker at the root.
  DrawBesizerLine& Curve(const std::vector<Vector3>& points) {
    engine::Scene::BuildScope build(*scene);
    engine::GameObject& route = scene->CreateObject("Route");
    line = route.AddComponent<engine::LineRenderer>();
    auto* curve = route.AddComponent<DrawBesizerLine>();
    for (const Vector3& p : points) {
      engine::GameObject& base = scene->CreateObject("Point", &route.transform());
      base.transform().SetPosition(p);
      curve->basePoint.push_back(&base);
    }
    marker = &scene->CreateObject("Marker");
    curve->sphere = &marker->transform();
    return *curve;
  }
  Vector3 Marker() const { return marker->transform().localPosition(); }

  engine::LineRenderer* line = nullptr;
  engine::GameObject* marker = nullptr;
};

const std::vector<Vector3> kFour = {{0, 0, 0}, {10, 0, 5}, {20, 2, 0}, {30, 0, 5}};

TEST_F(DrawBesizerLineTest, FourPointsGiveFourThousandVerticesThroughEveryPoint) {
  DrawBesizerLine& curve = Curve(kFour);
  EXPECT_EQ(curve.baseCount, 1000);
  EXPECT_EQ(curve.speed, 60);
  Frames(1);
  ASSERT_EQ(line->positionCount(), 4000);
  ASSERT_EQ(DrawBesizerLine::lsPoint.size(), 3999u) << "vertex 0 is not a sample";
  ExpectNear(line->GetPosition(0), kFour[0], 1e-5f, "vertex 0 is the curve's start");
  for (int i = 1; i < 4000; ++i) {
    ASSERT_EQ(line->GetPosition(i), DrawBesizerLine::lsPoint[static_cast<std::size_t>(i - 1)]);
  }
  // i / 4000 = k / 3 falls on base point k only where 4000 k / 3 is whole; a third of the way
  // along is sample 1333.33, so check the samples around each inner point.
  for (int k = 1; k <= 2; ++k) {
    const float at = 4000.0f * static_cast<float>(k) / 3.0f;
    const auto i = static_cast<std::size_t>(at);
    ExpectNear(DrawBesizerLine::lsPoint[i - 1], kFour[static_cast<std::size_t>(k)], 0.05f,
               "through the inner point");
  }
  ExpectNear(DrawBesizerLine::lsPoint.back(), kFour[3], 0.05f, "to the last point");
}

TEST_F(DrawBesizerLineTest, EvenlySpacedPointsOnALineGiveEvenSamples) {
  Curve({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  Frames(1);
  const auto& s = DrawBesizerLine::lsPoint;
  ASSERT_EQ(s.size(), 2999u);
  for (std::size_t i = 0; i < s.size(); i += 250) {
    ExpectNear(s[i], {20.0f * static_cast<float>(i + 1) / 3000.0f, 0, 0}, 1e-3f, "even");
  }
}

TEST_F(DrawBesizerLineTest, ControlPointsMirrorTheEndsOrWrapAClosedPath) {
  const std::vector<Vector3> open = {{0, 0, 0}, {1, 0, 0}, {3, 1, 0}};
  const std::vector<Vector3> c = DrawBesizerLine::PathControlPointGenerator(open);
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0], Vector3(-1, 0, 0));
  EXPECT_EQ(c[4], Vector3(5, 2, 0));
  const std::vector<Vector3> closed = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}};
  const std::vector<Vector3> w = DrawBesizerLine::PathControlPointGenerator(closed);
  EXPECT_EQ(w[0], closed[3]) << "point n-1";
  EXPECT_EQ(w[6], closed[1]) << "point 2";
  // Smooth through the joint: leaving the start as fast and in the same direction as arriving.
  const float e = 1e-3f;
  const Vector3 leave = DrawBesizerLine::Interp(w, e) - DrawBesizerLine::Interp(w, 0);
  const Vector3 arrive = DrawBesizerLine::Interp(w, 1) - DrawBesizerLine::Interp(w, 1 - e);
  ExpectNear(leave, arrive, 1e-3f, "tangent at the joint");
  ExpectNear(DrawBesizerLine::Interp(w, 0), closed[0], 1e-5f, "starts at the joint");
  ExpectNear(DrawBesizerLine::Interp(w, 1), closed[0], 1e-5f, "ends at the joint");
}

TEST_F(DrawBesizerLineTest, TheMarkerRunsSpeedSamplesASecondAndStopsAtTheLast) {
  DrawBesizerLine& curve = Curve(kFour);
  Frames(60);
  EXPECT_NEAR(curve.markerPosition(), 60, 1e-3f);
  EXPECT_EQ(Marker(), DrawBesizerLine::lsPoint[static_cast<std::size_t>(curve.markerPosition())]);
  // 3998 samples at 60 a second: the last one after about 66.6 s.
  Advance(65.5f);
  EXPECT_LT(curve.markerPosition(), 3998);
  Advance(0.2f);
  EXPECT_EQ(curve.markerPosition(), 3998);
  EXPECT_EQ(Marker(), DrawBesizerLine::lsPoint.back());
  Advance(5);
  EXPECT_EQ(Marker(), DrawBesizerLine::lsPoint.back()) << "it stays there";
}

TEST_F(DrawBesizerLineTest, CurvesShareTheSampleListUntilASceneLoads) {
  Curve(kFour);
  DrawBesizerLine& second = Curve({{0, 0, 0}, {0, 0, 10}});
  second.baseCount = 10;
  Frames(1);
  ASSERT_EQ(DrawBesizerLine::lsPoint.size(), 3999u + 19u) << "the second appends its own";
  EXPECT_EQ(line->positionCount(), 20) << "its line holds its own curve only";
  EXPECT_LT(second.markerPosition(), 3999) << "and its marker runs the shared list from the start";
  EXPECT_EQ(Marker(), DrawBesizerLine::lsPoint[static_cast<std::size_t>(second.markerPosition())]);
  scene.reset();
  scene = std::make_unique<engine::Scene>();
  EXPECT_TRUE(DrawBesizerLine::lsPoint.empty());
}

TEST_F(DrawBesizerLineTest, FewerThanTwoPointsDrawNothingAndLeaveTheMarker) {
  for (const std::vector<Vector3>& points :
       {std::vector<Vector3>{}, std::vector<Vector3>{{3, 0, 3}}}) {
    SCOPED_TRACE(points.size());
    scene = std::make_unique<engine::Scene>();
    Curve(points);
    marker->transform().SetLocalPosition({1, 2, 3});
    Frames(10);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_TRUE(DrawBesizerLine::lsPoint.empty());
    EXPECT_EQ(Marker(), Vector3(1, 2, 3));
  }
  const std::vector<Vector3> one = {{0, 0, 0}};
  const std::vector<Vector3> three = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  EXPECT_THROW(DrawBesizerLine::PathControlPointGenerator(one), std::invalid_argument);
  EXPECT_THROW(DrawBesizerLine::Interp(three, 0.5f), std::invalid_argument);
}

}  // namespace
