// The shapes: every one has faces, they face outwards, and they have the engine's sizes. And the
// view's z flip turns a face that looks at the camera clockwise on the screen, which is what the
// renderer's glFrontFace(GL_CW) relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <string>
#include <utility>

#include "app/PrimitiveMesh.h"
#include "app/ViewCamera.h"

namespace engine {
// Failure messages name the shape.
void PrintTo(PrimitiveType type, std::ostream* os) {
  *os << PrimitiveTypeName(type);
}
}  // namespace engine

namespace {

using engine::PrimitiveType;
using engine::Vector3;

// Each TEST_P below runs once for every shape in app::kAllPrimitives, so a shape added to that
// list is tested without further work here.
class EveryShape : public ::testing::TestWithParam<PrimitiveType> {};

TEST_P(EveryShape, HasFacesWithUnitNormals) {
  app::PrimitiveMesh m = app::PrimitiveMesh::Build(GetParam());
  ASSERT_GT(m.triangleCount(), 0u);
  // Vertices are a plain triangle list without indices, three to a face. The loops that step by 3
  // rely on this.
  EXPECT_EQ(m.vertices.size() % 3, 0u);
  for (const auto& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
  EXPECT_GT(m.boundingRadius, 0);
}

TEST_P(EveryShape, FacesPointAwayFromTheInside) {
  app::PrimitiveMesh m = app::PrimitiveMesh::Build(GetParam());
  for (std::size_t i = 0; i < m.vertices.size(); i += 3) {
    Vector3 centre =
        (m.vertices[i].position + m.vertices[i + 1].position + m.vertices[i + 2].position) / 3.0f;
    // A face points outwards if its normal leans away from a point inside the shape. The origin
    // serves for shapes that are solid round it; the branches below choose a better point for the
    // others.
    Vector3 inside(0, 0, 0);
    if (GetParam() == PrimitiveType::Torus) {
      Vector3 flat(centre.x, 0, centre.z);
      // The torus has its hole at the origin, so the point is taken on the ring inside the tube:
      // the face's direction in the xz plane, at radius 0.375.
      inside = glm::normalize(flat) * 0.375f;
    } else if (GetParam() == PrimitiveType::Plane) {
      // A flat shape has no inside, so a point behind its front stands in. The plane faces +y,
      // hence a point below it; the quad faces -z, hence a point at z = 1.
      inside = Vector3(centre.x, -1, centre.z);
    } else if (GetParam() == PrimitiveType::Quad) {
      inside = Vector3(centre.x, centre.y, 1);
    } else if (GetParam() == PrimitiveType::Capsule || GetParam() == PrimitiveType::Cylinder) {
      // The nearest point on the axis between the ends at -0.5 and 0.5. A capsule face at y = 0.9
      // is measured from (0, 0.5, 0), while one at y = 0.2 is measured from its own height.
      inside = Vector3(0, std::clamp(centre.y, -0.5f, 0.5f), 0);
    }
    // This normal comes from the order of the vertices, which decides the side that counts as the
    // front. The stored normal is checked apart from it, as either can be wrong while the other is
    // right.
    Vector3 n = glm::cross(m.vertices[i + 1].position - m.vertices[i].position,
                           m.vertices[i + 2].position - m.vertices[i].position);
    EXPECT_GT(glm::dot(n, centre - inside), 0) << "triangle " << i / 3;
    EXPECT_GT(glm::dot(m.vertices[i].normal, centre - inside), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryShape, ::testing::ValuesIn(app::kAllPrimitives),
                         [](const auto& info) {
                           // The shape's name becomes part of the test's name, so it has to be
                           // unique and made of characters GoogleTest accepts.
                           return std::string(engine::PrimitiveTypeName(info.param));
                         });

TEST(PrimitiveMesh, SizesFollowTheEnginesPrimitives) {
  // The radius reaches the farthest vertex. A unit cube's corner (0.5, 0.5, 0.5) is sqrt(0.75)
  // away, and the corner (5, 0, 5) of a 10 x 10 plane is sqrt(50) away.
  EXPECT_NEAR(app::PrimitiveMesh::Build(PrimitiveType::Cube).boundingRadius, std::sqrt(0.75f),
              1e-4f);
  EXPECT_NEAR(app::PrimitiveMesh::Build(PrimitiveType::Plane).boundingRadius, std::sqrt(50.0f),
              1e-4f);
  EXPECT_NEAR(app::PrimitiveMesh::Build(PrimitiveType::Sphere).boundingRadius, 0.5f, 1e-4f);
  EXPECT_NEAR(app::PrimitiveMesh::Build(PrimitiveType::Capsule).boundingRadius, 1.0f, 1e-4f);
  for (const auto& v : app::PrimitiveMesh::Build(PrimitiveType::Plane).vertices) {
    EXPECT_EQ(v.normal, Vector3(0, 1, 0));
  }
  for (const auto& v : app::PrimitiveMesh::Build(PrimitiveType::Quad).vertices) {
    EXPECT_EQ(v.normal, Vector3(0, 0, -1));
  }
}

// The coarse versions stand in for their shapes when small: the same size and outward faces,
// fewer triangles; and only small round parts get them.
TEST(PrimitiveMesh, CoarseShapesKeepTheSizeWithFewerFacets) {
  const std::pair<PrimitiveType, app::CoarseShape> pairs[] = {
      {PrimitiveType::Sphere, app::CoarseShape::Sphere},
      {PrimitiveType::Capsule, app::CoarseShape::Capsule},
      {PrimitiveType::Cylinder, app::CoarseShape::Cylinder}};
  for (const auto& [shape, coarse] : pairs) {
    SCOPED_TRACE(engine::PrimitiveTypeName(shape));
    const app::PrimitiveMesh full = app::PrimitiveMesh::Build(shape);
    // Full and coarse shapes are both numbered by plain ints, which lets Build take either and
    // ShapeForPixels return either.
    const app::PrimitiveMesh few = app::PrimitiveMesh::Build(static_cast<int>(coarse));
    EXPECT_LT(few.triangleCount(), full.triangleCount());
    EXPECT_GT(few.triangleCount(), 0u);
    EXPECT_NEAR(few.boundingRadius, full.boundingRadius, 1e-4f);
    for (std::size_t i = 0; i < few.vertices.size(); i += 3) {
      const Vector3 a = few.vertices[i].position, b = few.vertices[i + 1].position,
                    c = few.vertices[i + 2].position;
      const Vector3 centre = (a + b + c) / 3.0f;
      // This one formula serves all three shapes. The sphere's radius is 0.5, so the clamp leaves
      // its faces' heights alone and each is measured from the axis at its own height.
      const Vector3 inside(0, std::clamp(centre.y, -0.5f, 0.5f), 0);
      EXPECT_GT(glm::dot(glm::cross(b - a, c - a), centre - inside), 0) << "triangle " << i / 3;
      EXPECT_NEAR(glm::length(few.vertices[i].normal), 1, 1e-4f);
    }
    // One pixel to each side of the limit; the size exactly at the limit is left open.
    EXPECT_EQ(app::ShapeForPixels(shape, app::kCoarseBelowPixels - 1), static_cast<int>(coarse));
    EXPECT_EQ(app::ShapeForPixels(shape, app::kCoarseBelowPixels + 1), static_cast<int>(shape));
  }
  // A cube has no coarse version, so it keeps its own shape even at one pixel.
  EXPECT_EQ(app::ShapeForPixels(PrimitiveType::Cube, 1), static_cast<int>(PrimitiveType::Cube));
}

TEST(ViewCamera, AFaceTowardsTheCameraWindsClockwiseOnTheScreen) {
  // The quad faces -z; a camera at z = -5 looking along +z sees its front.
  app::ViewCamera cam =
      app::ViewCamera::Perspective({0, 0, -5}, engine::math::Identity(), 60, 1, 0.3f, 100);
  app::PrimitiveMesh quad = app::PrimitiveMesh::Build(PrimitiveType::Quad);
  for (std::size_t i = 0; i < quad.vertices.size(); i += 3) {
    engine::Vector2 s[3];
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(cam.WorldToScreen(quad.vertices[i + k].position, {100, 100}, s[k]));
    }
    // Twice the signed area of the triangle. Screen y runs up, so clockwise is negative: (0,0),
    // (0,1), (1,0) gives 0 * 0 - 1 * 1 = -1.
    float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    EXPECT_LT(area, 0) << "clockwise on screen (negative signed area)";
  }
}

TEST(ViewCamera, TheEnginesRightIsTheScreensRight) {
  app::ViewCamera cam =
      app::ViewCamera::Perspective({0, 0, -5}, engine::math::Identity(), 60, 1, 0.3f, 100);
  engine::Vector2 left, right, up;
  ASSERT_TRUE(cam.WorldToScreen({-1, 0, 0}, {100, 100}, left));
  ASSERT_TRUE(cam.WorldToScreen({1, 0, 0}, {100, 100}, right));
  ASSERT_TRUE(cam.WorldToScreen({0, 1, 0}, {100, 100}, up));
  EXPECT_LT(left.x, right.x);
  // The camera looks at the middle of a 100 pixel screen, so a point above the axis lands over 50
  // only if screen y runs up.
  EXPECT_GT(up.y, 50);
  engine::Vector2 behind;
  // The camera is at z = -5 looking along +z, so z = -10 is behind it. WorldToScreen must return
  // false there, so callers have to check the result before using the point.
  EXPECT_FALSE(cam.WorldToScreen({0, 0, -10}, {100, 100}, behind));
}

TEST(ViewCamera, TheParkRestingPlaceLooksDownOnThePark) {
  app::ViewCamera cam = app::ViewCamera::DefaultPark(16.0f / 9);
  // Only the height is pinned to a value. The other checks are bands: x within the park's stretch,
  // and a view that tilts down while still looking along +z.
  EXPECT_FLOAT_EQ(cam.position.y, -16.2f);
  EXPECT_GT(cam.position.x, -65);
  EXPECT_LT(cam.position.x, 15);
  EXPECT_LT(cam.forward().y, -0.3f);
  EXPECT_GT(cam.forward().z, 0.3f);
}

}  // namespace
