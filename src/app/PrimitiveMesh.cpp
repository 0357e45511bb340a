// Builds the low-poly shapes. Curved shapes use few segments on purpose (a software renderer has
// to draw hundreds of them every frame) and smooth normals, so they still light round.
#include "app/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace app {
namespace {

using engine::Vector3;

// Segments round each curved shape. Spheres and capsules are the small parts (heads, bodies of
// visitors) that a park holds hundreds of, so they get the fewest; cylinders are also the big
// round things (pools, towers, islands) that show their edges.
constexpr int kSphereSegments = 8;
constexpr int kSphereRings = 4;
constexpr int kCylinderSegments = 14;
constexpr int kConeSegments = 10;
// The coarse versions (CoarseShape), for parts a few pixels across.
constexpr int kCoarseSphereSegments = 6;
constexpr int kCoarseCylinderSegments = 8;
constexpr float kPi = std::numbers::pi_v<float>;

// Adds one flat triangle, turned so its normal points away from `inside` (a point known to be
// inside the shape near this face). Building with an inside point keeps every builder below
// short and makes the outward winding impossible to get wrong.
void Tri(PrimitiveMesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
  Vector3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  if (len < 1e-8f) return;  // a degenerate sliver at a pole
  n /= len;
  if (glm::dot(n, a - inside) < 0) {
    std::swap(b, c);
    n = -n;
  }
  m.vertices.push_back({a, n});
  m.vertices.push_back({b, n});
  m.vertices.push_back({c, n});
}

// The same with a normal of its own at each corner: the curved surface the facets stand for,
// so a round shape lights smoothly.
void SmoothTri(PrimitiveMesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 na, Vector3 nb,
               Vector3 nc, Vector3 inside) {
  Vector3 n = glm::cross(b - a, c - a);
  if (glm::length(n) < 1e-8f) return;
  if (glm::dot(n, a - inside) < 0) {
    std::swap(b, c);
    std::swap(nb, nc);
  }
  m.vertices.push_back({a, na});
  m.vertices.push_back({b, nb});
  m.vertices.push_back({c, nc});
}

void QuadFace(PrimitiveMesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 inside) {
  Tri(m, a, b, c, inside);
  Tri(m, a, c, d, inside);
}

Vector3 Ring(float angle, float radius, float y) {
  return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// The cube's faces, or only its sides (x and z) or only its top.
enum class CubeFaces { All, Sides, Top };

void BuildCube(PrimitiveMesh& m, CubeFaces faces = CubeFaces::All) {
  const Vector3 o(0, 0, 0);
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-0.5f, 0.5f}) {
      if (faces == CubeFaces::Sides && axis == 1) continue;
      if (faces == CubeFaces::Top && (axis != 1 || side < 0)) continue;
      Vector3 c[4];
      for (int i = 0; i < 4; ++i) {
        float u = (i == 1 || i == 2) ? 0.5f : -0.5f;
        float v = (i >= 2) ? 0.5f : -0.5f;
        Vector3 p;
        p[axis] = side;
        p[(axis + 1) % 3] = u;
        p[(axis + 2) % 3] = v;
        c[i] = p;
      }
      QuadFace(m, c[0], c[1], c[2], c[3], o);
    }
  }
}

// A lathe: rings of (radius, y) pairs turned round the y axis, from the bottom up. The sides
// are smooth: each ring's normal is the mean of the slopes of the bands above and below it.
void BuildLathe(PrimitiveMesh& m, const std::vector<std::pair<float, float>>& profile,
                int segments) {
  // The outward normal of each band in the (radius, y) plane, then of each ring.
  std::vector<std::pair<float, float>> band, ring(profile.size());
  for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
    float dr = profile[r + 1].first - profile[r].first;
    float dy = profile[r + 1].second - profile[r].second;
    float len = std::max(1e-6f, std::hypot(dr, dy));
    band.emplace_back(dy / len, -dr / len);
  }
  for (std::size_t r = 0; r < profile.size(); ++r) {
    float nr = 0, ny = 0;
    if (r > 0) nr += band[r - 1].first, ny += band[r - 1].second;
    if (r < band.size()) nr += band[r].first, ny += band[r].second;
    if (profile[r].first < 1e-6f) nr = 0;  // a pole looks straight up or down
    float len = std::max(1e-6f, std::hypot(nr, ny));
    ring[r] = {nr / len, ny / len};
  }
  auto normal = [&](std::size_t r, float angle) {
    return Vector3(std::cos(angle) * ring[r].first, ring[r].second,
                   std::sin(angle) * ring[r].first);
  };
  for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
    auto [r0, y0] = profile[r];
    auto [r1, y1] = profile[r + 1];
    Vector3 inside(0, (y0 + y1) / 2, 0);
    for (int s = 0; s < segments; ++s) {
      float a0 = 2 * kPi * s / segments;
      float a1 = 2 * kPi * (s + 1) / segments;
      Vector3 p00 = Ring(a0, r0, y0), p01 = Ring(a1, r0, y0);
      Vector3 p10 = Ring(a0, r1, y1), p11 = Ring(a1, r1, y1);
      Vector3 n00 = normal(r, a0), n01 = normal(r, a1);
      Vector3 n10 = normal(r + 1, a0), n11 = normal(r + 1, a1);
      if (r0 > 1e-6f) SmoothTri(m, p00, p01, p11, n00, n01, n11, inside);
      if (r1 > 1e-6f) SmoothTri(m, p00, p11, p10, n00, n11, n10, inside);
      // A flat end cap closes a profile that starts or stops away from the axis.
    }
  }
  auto cap = [&](float radius, float y, float inwardY) {
    if (radius < 1e-6f) return;
    Vector3 centre(0, y, 0), inside(0, y + inwardY, 0);
    for (int s = 0; s < segments; ++s) {
      float a0 = 2 * kPi * s / segments;
      float a1 = 2 * kPi * (s + 1) / segments;
      Tri(m, centre, Ring(a0, radius, y), Ring(a1, radius, y), inside);
    }
  };
  cap(profile.front().first, profile.front().second, 0.1f);
  cap(profile.back().first, profile.back().second, -0.1f);
}

void BuildSphere(PrimitiveMesh& m, float radius, float yLow, float yHigh, int segments) {
  // Lower half-sphere centred at yLow, upper one at yHigh: a capsule when they differ.
  std::vector<std::pair<float, float>> profile;
  for (int i = 0; i <= kSphereRings / 2; ++i) {
    float t = -kPi / 2 + kPi * i / kSphereRings;
    profile.emplace_back(std::cos(t) * radius, yLow + std::sin(t) * radius);
  }
  for (int i = kSphereRings / 2; i <= kSphereRings; ++i) {
    float t = -kPi / 2 + kPi * i / kSphereRings;
    profile.emplace_back(std::cos(t) * radius, yHigh + std::sin(t) * radius);
  }
  profile.front().first = 0;
  profile.back().first = 0;
  BuildLathe(m, profile, segments);
}

void BuildPlane(PrimitiveMesh& m) {
  constexpr int kCells = 10;
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < kCells; ++j) {
      float x0 = -5 + i, x1 = x0 + 1, z0 = -5 + j, z1 = z0 + 1;
      Vector3 below((x0 + x1) / 2, -1, (z0 + z1) / 2);
      QuadFace(m, {x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, below);
    }
  }
}

void BuildQuad(PrimitiveMesh& m) {
  // Faces -z: the point "inside" lies behind it, at +z.
  QuadFace(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, 1});
}

void BuildTorus(PrimitiveMesh& m) {
  constexpr float kRing = 0.375f, kTube = 0.125f;
  constexpr int kTubeSegments = 6;
  constexpr int kRingSegments = 12;
  auto point = [&](int i, int j) {
    float a = 2 * kPi * i / kRingSegments, b = 2 * kPi * j / kTubeSegments;
    float r = kRing + kTube * std::cos(b);
    return Vector3(std::cos(a) * r, kTube * std::sin(b), std::sin(a) * r);
  };
  for (int i = 0; i < kRingSegments; ++i) {
    for (int j = 0; j < kTubeSegments; ++j) {
      float a = 2 * kPi * (i + 0.5f) / kRingSegments;
      Vector3 inside(std::cos(a) * kRing, 0, std::sin(a) * kRing);
      // Smooth round the tube: each corner's normal points away from the ring's centre line.
      auto n = [&](int a, int b) {
        float ang = 2 * kPi * a / kRingSegments;
        return glm::normalize(point(a, b) - Vector3(std::cos(ang), 0, std::sin(ang)) * kRing);
      };
      SmoothTri(m, point(i, j), point(i + 1, j), point(i + 1, j + 1), n(i, j), n(i + 1, j),
                n(i + 1, j + 1), inside);
      SmoothTri(m, point(i, j), point(i + 1, j + 1), point(i, j + 1), n(i, j), n(i + 1, j + 1),
                n(i, j + 1), inside);
    }
  }
}

// One shape; `coarse` takes fewer facets round the round ones.
// The mesh with the radius of the sphere round the origin that holds all its vertices.
PrimitiveMesh WithBoundingRadius(PrimitiveMesh m) {
  for (const MeshVertex& v : m.vertices) {
    m.boundingRadius = std::max(m.boundingRadius, glm::length(v.position));
  }
  return m;
}

PrimitiveMesh Make(engine::PrimitiveType type, bool coarse) {
  const int sphereSegments = coarse ? kCoarseSphereSegments : kSphereSegments;
  const int cylinderSegments = coarse ? kCoarseCylinderSegments : kCylinderSegments;
  PrimitiveMesh m;
  switch (type) {
    case engine::PrimitiveType::Cube:
      BuildCube(m);
      break;
    case engine::PrimitiveType::Sphere:
      BuildSphere(m, 0.5f, 0, 0, sphereSegments);
      break;
    case engine::PrimitiveType::Cylinder:
      BuildLathe(m, {{0.5f, -1}, {0.5f, 1}}, cylinderSegments);
      break;
    case engine::PrimitiveType::Capsule:
      BuildSphere(m, 0.5f, -0.5f, 0.5f, sphereSegments);
      break;
    case engine::PrimitiveType::Plane:
      BuildPlane(m);
      break;
    case engine::PrimitiveType::Quad:
      BuildQuad(m);
      break;
    case engine::PrimitiveType::Cone:
      BuildLathe(m, {{0.5f, -0.5f}, {0, 0.5f}}, kConeSegments);
      break;
    case engine::PrimitiveType::Torus:
      BuildTorus(m);
      break;
  }
  return WithBoundingRadius(std::move(m));
}

}  // namespace

int ShapeForPixels(engine::PrimitiveType type, float pixelsAcross) {
  if (pixelsAcross < kCoarseBelowPixels) {
    switch (type) {
      case engine::PrimitiveType::Sphere:
        return static_cast<int>(CoarseShape::Sphere);
      case engine::PrimitiveType::Capsule:
        return static_cast<int>(CoarseShape::Capsule);
      case engine::PrimitiveType::Cylinder:
        return static_cast<int>(CoarseShape::Cylinder);
      default:
        break;
    }
  }
  return static_cast<int>(type);
}

PrimitiveMesh PrimitiveMesh::Build(int shape) {
  if (shape < kEngineShapeCount) return Make(static_cast<engine::PrimitiveType>(shape), false);
  if (shape >= static_cast<int>(SlabPart::Sides)) {
    PrimitiveMesh m;
    BuildCube(m, shape == static_cast<int>(SlabPart::Top) ? CubeFaces::Top : CubeFaces::Sides);
    return WithBoundingRadius(std::move(m));
  }
  // The engine shape each coarse one stands for, in CoarseShape's order.
  constexpr engine::PrimitiveType kCoarseOf[] = {engine::PrimitiveType::Sphere,
                                                 engine::PrimitiveType::Capsule,
                                                 engine::PrimitiveType::Cylinder};
  return Make(kCoarseOf[shape - kEngineShapeCount], true);
}

PrimitiveMesh PrimitiveMesh::Build(engine::PrimitiveType type) {
  return Make(type, false);
}

}  // namespace app
