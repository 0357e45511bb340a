// The overlap tests on placed shapes, one case per way they can go wrong: touching counts, a
// gap at a box's corner, and two boxes that only an edge-against-edge axis can tell apart.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/physics/WorldShape.h"

namespace {

using engine::Vector3;
using engine::WorldShape;
using engine::math::Euler;

glm::mat3 Turned(float x, float y, float z) {
  return glm::mat3_cast(Euler(x, y, z));
}

const glm::mat3 kStraight(1.0f);

struct OverlapCase {
  const char* name;
  WorldShape a, b;
  bool overlap;
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
  *os << c.name;
}

// Found by a brute-force search over the fifteen axes: every face axis of both boxes overlaps,
// one edge-against-edge axis separates them by 0.93 at this place (and 0.36 at 80% of the way
// in), and at half way in they do overlap.
const glm::mat3 kRod = Turned(15, 45, 30);
const Vector3 kRodHalf(0.5f, 2, 0.25f);
const Vector3 kRodAt(0.25f, 1.75f, -2.25f);

const OverlapCase kCases[] = {
    {"SpheresTouching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2, 0, 0}, 1), true},
    {"SpheresApart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1), false},
    {"SphereOnBoxFace", WorldShape::Sphere({1.5f, 0, 0}, 0.5f),
     WorldShape::Box({0, 0, 0}, kStraight, {1, 1, 1}), true},
    {"SphereOffBoxCorner", WorldShape::Sphere({1.3f, 1.3f, 0}, 0.4f),
     WorldShape::Box({0, 0, 0}, kStraight, {1, 1, 1}), false},
    {"SphereInsideBox", WorldShape::Sphere({0.2f, 0, 0}, 0.1f),
     WorldShape::Box({0, 0, 0}, Turned(10, 20, 30), {1, 1, 1}), true},
    {"BoxesSharingAFace", WorldShape::Box({0, 0, 0}, kStraight, {1, 1, 1}),
     WorldShape::Box({2, 0.5f, 0}, kStraight, {1, 1, 1}), true},
    {"EdgeAxisSeparates", WorldShape::Box({0, 0, 0}, kStraight, {1, 1, 1}),
     WorldShape::Box(kRodAt, kRod, kRodHalf), false},
    {"EdgeAxisSeparatesCloser", WorldShape::Box({0, 0, 0}, kStraight, {1, 1, 1}),
     WorldShape::Box(kRodAt * 0.8f, kRod, kRodHalf), false},
    {"EdgeCaseHalfWayIn", WorldShape::Box({0, 0, 0}, kStraight, {1, 1, 1}),
     WorldShape::Box(kRodAt * 0.5f, kRod, kRodHalf), true},
    {"FlatBoxesParallel", WorldShape::Box({0, 0, 0}, kStraight, {1, 0, 1}),
     WorldShape::Box({0.5f, 0, 0.5f}, kStraight, {1, 0, 1}), true},
};

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlap, BothWaysRound) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(WorldShape::Overlap(c.a, c.b), c.overlap);
  EXPECT_EQ(WorldShape::Overlap(c.b, c.a), c.overlap);
}

INSTANTIATE_TEST_SUITE_P(Cases, Overlap, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeBounds, TurnedBoxReachesItsCorners) {
  const WorldShape box = WorldShape::Box({1, 2, 3}, Turned(0, 45, 0), {1, 1, 2});
  const engine::Bounds b = box.bounds;
  const float reach = (1 + 2) / std::sqrt(2.0f);
  EXPECT_NEAR(b.extents.x, reach, 1e-5f);
  EXPECT_NEAR(b.extents.y, 1, 1e-5f);
  EXPECT_NEAR(b.extents.z, reach, 1e-5f);
  EXPECT_EQ(b.center, Vector3(1, 2, 3));
}

}  // namespace
