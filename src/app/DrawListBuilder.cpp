// The scene walk that fills a frame's draw list.
#include "app/DrawListBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "app/UiPainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/present/Animator.h"
#include "engine/present/HudText.h"
#include "engine/present/LineRenderer.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/ParticleSystemRenderer.h"
#include "engine/present/Sky.h"
#include "engine/present/TextMesh.h"

namespace app {
namespace {

// The floating payout labels' scale and their lift above their anchor, in label heights.
constexpr float kHudPixelsPerUnit = 0.4f;
constexpr float kHudLift = 1.2f;

using engine::Color;
using engine::Matrix4;
using engine::Vector3;
using engine::Vector4;

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// A repeatable pseudo-random number in 0..1 from a few integers: each particle keeps its own
// direction from frame to frame without storing anything.
float Hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  std::uint32_t h =
      a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFF) / float(0x1000000);
}

// Half the size of each shape's box along x, y and z (see PrimitiveMesh), in the enum's order.
constexpr Vector3 kHalfExtents[] = {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f},  {0.5f, 1, 0.5f},
                                    {0.5f, 1, 0.5f},    {5, 0, 5},           {0.5f, 0.5f, 0},
                                    {0.5f, 0.5f, 0.5f}, {0.5f, 0.125f, 0.5f}};

float MaxAxisScale(const Matrix4& m) {
  return std::max(
      {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

Color Mul(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A look's part in the material of its object, in another colour (the object's alpha kept).
engine::Material Recoloured(const engine::Material& m, Color c) {
  engine::Material t = m;
  t.color = {c.r, c.g, c.b, m.color.a};
  return t;
}

// The object's own colour, lighter or darker by k.
engine::Material Shaded(const engine::Material& m, float k) {
  return Recoloured(m, {std::min(1.0f, m.color.r * k), std::min(1.0f, m.color.g * k),
                        std::min(1.0f, m.color.b * k), m.color.a});
}

// A part's place in its shape's unit box: centred at `at`, `size` across.
Matrix4 PartBox(Vector3 at, Vector3 size) {
  return glm::scale(glm::translate(Matrix4(1), at), size);
}

}  // namespace

DrawListBuilder::DrawListBuilder(const FontAtlas& font) : font_(font) {
  for (int i = 0; i < kPrimitiveCount; ++i) {
    radius_[static_cast<std::size_t>(i)] = PrimitiveMesh::Build(i).boundingRadius;
  }
}

SurfaceLook DrawListBuilder::LookOf(engine::Surface surface) {
  switch (surface) {
    case engine::Surface::Water:
      return SurfaceLook::Water;
    case engine::Surface::Cloth:
      return SurfaceLook::Flag;
    case engine::Surface::Unlit:
      return SurfaceLook::Unlit;
    case engine::Surface::Lit:
    case engine::Surface::Greyed:
      break;
  }
  return SurfaceLook::Lit;
}

Matrix4 DrawListBuilder::Pose(engine::AnimationPose pose, float t, float n) {
  using P = engine::AnimationPose;
  Matrix4 m(1);
  if (pose == P::Walk) {
    float step = t * 2.2f;  // steps per second
    float bob = 0.07f * std::abs(std::sin(step * std::numbers::pi_v<float>));
    m = glm::translate(m, Vector3(0, bob, 0));
    m = glm::rotate(m, glm::radians(5.0f) * std::sin(step * std::numbers::pi_v<float>),
                    Vector3(0, 0, 1));
  } else if (pose == P::Idle) {
    m = glm::scale(m, Vector3(1, 1 + 0.02f * std::sin(t * kTau * 0.6f), 1));
  } else if (pose == P::Jump) {
    float k = std::clamp(n, 0.0f, 1.0f);
    m = glm::translate(m, Vector3(0, 0.9f * 4 * k * (1 - k), 0));
  } else if (pose == P::Drop) {
    float k = std::clamp(n, 0.0f, 1.0f);
    m = glm::translate(m, Vector3(0, -0.6f * k * k, 0));
    m = glm::rotate(m, glm::radians(-80.0f) * k, Vector3(1, 0, 0));
  }
  return m;
}

DrawListBuilder::Limbs DrawListBuilder::LimbsOf(engine::AnimationPose pose, float t, float n) {
  using P = engine::AnimationPose;
  constexpr float kPi = std::numbers::pi_v<float>;
  Limbs l;
  if (pose == P::Walk) {
    // In step with the walk's bob: a leg forward with the other arm.
    const float swing = std::sin(t * 2.2f * kPi);
    l.leftLeg = 0.55f * swing;
    l.rightLeg = -0.55f * swing;
    l.leftArm = -0.6f * swing;
    l.rightArm = 0.6f * swing;
  } else if (pose == P::Idle) {
    const float sway = 0.08f * std::sin(t * kTau * 0.6f);
    l.leftArm = sway;
    l.rightArm = -sway;
  } else if (pose == P::Jump) {
    // Arms thrown up at the top of the hop, knees tucked.
    const float k = std::clamp(n, 0.0f, 1.0f);
    const float up = std::sin(k * kPi);
    l.armsOut = 2.3f * up;
    l.leftLeg = l.rightLeg = 0.5f * up;
  } else if (pose == P::Drop) {
    // Flailing all the way down.
    const float flail = std::sin(t * 14.0f);
    l.armsOut = 2.0f + 0.5f * flail;
    l.leftLeg = 0.6f * flail;
    l.rightLeg = -0.6f * flail;
  }
  return l;
}

bool DrawListBuilder::Visible(const Vector3& c, float r) const {
  for (const Vector4& p : planes_) {
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return false;
  }
  return true;
}

void DrawListBuilder::Build(const engine::Scene& scene, const ViewCamera& camera,
                            engine::Vector2 screenSize, DrawList& out, float sceneScale) {
  out.Clear();
  out_ = &out;
  camera_ = &camera;
  screen_ = screenSize;
  viewProjection_ = camera.viewProjection();
  // The 3D's pixels per world unit at unit distance along the view (a perspective's y scale
  // over half the 3D's height).
  pixelsPerUnit_ = std::abs(camera.projection[1][1]) * screenSize.y * sceneScale / 2;
  time_ = scene.time().time;
  sawWater_ = false;
  sceneMeshes_ = 0;
  lowest_ = kBackdropLevel;
  // The six planes of the view, pointing inwards, each normalised so a distance compares with
  // a radius.
  const Matrix4 t = glm::transpose(viewProjection_);
  planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (Vector4& p : planes_) p /= glm::length(Vector3(p));

  for (const auto& o : scene.objects()) {
    if (o->transform().parent() == nullptr && o->activeInHierarchy()) Visit(*o, Matrix4(1));
  }
  if (!sawWater_) AddBackdrop();
  PieceGround();
  // Opaque meshes near to far: what is in front fills its pixels first and the depth test
  // spares the software renderer the ground and the walls behind it.
  for (MeshPass pass : {MeshPass::Lit, MeshPass::Flag, MeshPass::Detail, MeshPass::Ground,
                        MeshPass::GroundSunlit, MeshPass::Water}) {
    for (auto& v : out.passes[static_cast<std::size_t>(pass)]) {
      std::sort(v.begin(), v.end(), [](const MeshInstance& a, const MeshInstance& b) {
        return a.params.w < b.params.w;
      });
    }
  }
  out_ = nullptr;
}

void DrawListBuilder::Visit(const engine::GameObject& obj, const Matrix4& parentWorld) {
  if (!obj.activeInHierarchy() || obj.destroyRequested()) return;
  Matrix4 world = parentWorld * obj.transform().localMatrix();
  const engine::AnimationPose outerPose = pose_;
  const float outerSeconds = poseSeconds_, outerNormalized = poseNormalized_;
  for (const auto& c : obj.components()) {
    if (c->destroyRequested()) continue;
    if (auto* a = dynamic_cast<const engine::Animator*>(c.get()); a && a->enabled()) {
      world = world * Pose(a->currentPose(), a->stateTime(), a->normalizedTime());
      pose_ = a->currentPose();
      poseSeconds_ = a->stateTime();
      poseNormalized_ = a->normalizedTime();
    }
  }
  const bool outerFigure = inFigure_;
  for (const auto& c : obj.components()) {
    const engine::Component* comp = c.get();
    if (comp->destroyRequested() || !comp->enabled()) continue;
    if (auto* mr = dynamic_cast<const engine::MeshRenderer*>(comp)) {
      if (mr->look == engine::MeshLook::Person) {
        AddPerson(*mr, world);
        inFigure_ = true;
      } else if (mr->look >= engine::MeshLook::Roof) {
        AddStreetPart(*mr, world);
      } else if (mr->look != engine::MeshLook::Shape) {
        AddRidePart(*mr, world);
      } else {
        // What hangs on a figure's body (its head) is small: the body casts the shadow.
        AddMesh(mr->shape, world, mr->material, !inFigure_);
      }
    } else if (auto* ps = dynamic_cast<const engine::ParticleSystem*>(comp)) {
      AddParticles(*ps, world);
    } else if (auto* tm = dynamic_cast<const engine::TextMesh*>(comp)) {
      AddText(*tm, world);
    } else if (auto* lr = dynamic_cast<const engine::LineRenderer*>(comp)) {
      AddLine(*lr, world);
    } else if (auto* hud = dynamic_cast<const engine::HudText*>(comp)) {
      AddLabels(*hud);
    } else if (auto* sky = dynamic_cast<const engine::Sky*>(comp); sky && !out_->hasSky) {
      out_->hasSky = true;
      out_->sky = sky->color;
    }
  }
  for (const engine::Transform* child : obj.transform().children()) {
    Visit(child->gameObject(), world);
  }
  inFigure_ = outerFigure;
  pose_ = outerPose;
  poseSeconds_ = outerSeconds;
  poseNormalized_ = outerNormalized;
}

void DrawListBuilder::AddRidePart(const engine::MeshRenderer& mr, const Matrix4& world) {
  using engine::MeshLook;
  using engine::PrimitiveType;
  const engine::Material& m = mr.material;
  auto shade = [&](float k) { return Shaded(m, k); };
  const engine::Material white = Recoloured(m, Color::FromBytes(250, 250, 245));
  auto part = [&](PrimitiveType shape, const Matrix4& local, const engine::Material& mat) {
    AddMesh(shape, world * local, mat);
  };
  auto box = PartBox;
  switch (mr.look) {
    case MeshLook::Seat:
      // In a unit sphere's box: a fat ring round a seat bucket.
      part(PrimitiveType::Torus, box({0, -0.1f, 0}, {1.15f, 2.4f, 1.15f}), m);
      part(PrimitiveType::Cylinder, box({0, -0.05f, 0}, {0.5f, 0.18f, 0.5f}), white);
      part(PrimitiveType::Cube, box({0, 0.22f, -0.22f}, {0.45f, 0.4f, 0.08f}), white);
      break;
    case MeshLook::Tube: {
      // In a box's unit space: a round tube along z, a white rim round each end.
      const Matrix4 along = glm::rotate(Matrix4(1), kTau / 4, Vector3(1, 0, 0));
      part(PrimitiveType::Cylinder, along * box({0, 0, 0}, {1, 0.5f, 1}), m);
      for (float end : {-0.5f, 0.5f}) {
        part(PrimitiveType::Torus,
             glm::translate(Matrix4(1), {0, 0, end}) * along * box({0, 0, 0}, {1.15f, 0.5f, 1.15f}),
             white);
      }
      break;
    }
    case MeshLook::Spiral: {
      // Two turns of tube down round the axis, in short straight pieces.
      constexpr int kPieces = 16;
      for (int i = 0; i < kPieces; ++i) {
        const float a = kTau * 2 * (static_cast<float>(i) + 0.5f) / kPieces;
        const float y = 0.5f - (static_cast<float>(i) + 0.5f) / kPieces;
        Matrix4 t = glm::translate(Matrix4(1), {std::cos(a) * 0.4f, y, std::sin(a) * 0.4f});
        t = glm::rotate(t, -a, Vector3(0, 1, 0));
        t = glm::rotate(t, 0.12f, Vector3(1, 0, 0));
        part(PrimitiveType::Cylinder,
             t * box({0, 0, 0}, {0.1f, 0.11f, 0.18f}) *
                 glm::rotate(Matrix4(1), kTau / 4, Vector3(1, 0, 0)) * box({0, 0, 0}, {1, 0.9f, 1}),
             i % 2 ? m : shade(1.15f));
      }
      break;
    }
    case MeshLook::Tower:
      // In a unit cylinder's box (y -1 .. 1): a striped column with a platform on top.
      part(PrimitiveType::Cylinder, box({0, 0, 0}, {0.8f, 1, 0.8f}), white);
      for (int i = 0; i < 3; ++i) {
        part(PrimitiveType::Cylinder,
             box({0, -0.6f + 0.55f * static_cast<float>(i), 0}, {0.84f, 0.12f, 0.84f}), m);
      }
      part(PrimitiveType::Cylinder, box({0, 1.0f, 0}, {1.5f, 0.06f, 1.5f}), shade(0.8f));
      part(PrimitiveType::Torus, box({0, 1.04f, 0}, {1.5f, 0.3f, 1.5f}), m);
      break;
    case MeshLook::Bowl:
      // A funnel, wide at the top, white inside the rim.
      part(PrimitiveType::Cone,
           glm::rotate(Matrix4(1), kTau / 2, Vector3(1, 0, 0)) * box({0, 0, 0}, {1, 1, 1}), m);
      part(PrimitiveType::Torus, box({0, 0.5f, 0}, {1.0f, 1.2f, 1.0f}), white);
      break;
    case MeshLook::Raft:
      // A round float with a floor.
      part(PrimitiveType::Torus, box({0, 0, 0}, {1, 3.2f, 1.3f}), m);
      part(PrimitiveType::Cylinder, box({0, -0.2f, 0}, {0.8f, 0.2f, 1.05f}), shade(0.75f));
      break;
    default:
      break;
  }
}

void DrawListBuilder::AddStreetPart(const engine::MeshRenderer& mr, const Matrix4& world) {
  // The street's parts are small on screen and a street holds many blocks: a few parts each,
  // the tiny ones left out of the sun's shadow map.
  using engine::MeshLook;
  using engine::PrimitiveType;
  const engine::Material& m = mr.material;
  auto with = [&](Color c) { return Recoloured(m, c); };
  auto shade = [&](float k) { return Shaded(m, k); };
  auto box = PartBox;
  // Parts in the shape's own unit box, or in metres of the object's frame (for parts that keep
  // their size whatever the box's proportions).
  auto unit = [&](PrimitiveType shape, const Matrix4& local, const engine::Material& mat,
                  bool casts = true) { AddMesh(shape, world * local, mat, casts); };
  const Vector3 size(std::max(1e-4f, glm::length(Vector3(world[0]))),
                     std::max(1e-4f, glm::length(Vector3(world[1]))),
                     std::max(1e-4f, glm::length(Vector3(world[2]))));
  const Matrix4 metric = world * glm::scale(Matrix4(1), 1.0f / size);
  auto metres = [&](PrimitiveType shape, const Matrix4& local, const engine::Material& mat,
                    bool casts = false) { AddMesh(shape, metric * local, mat, casts); };
  const engine::Material white = with(Color::FromBytes(250, 250, 245));
  const engine::Material dark = with(Color::FromBytes(46, 46, 52));
  const engine::Material metal = with(Color::FromBytes(200, 204, 212));
  switch (mr.look) {
    case MeshLook::Roof: {
      // A ridge along x: a cube turned on its edge, its lower half inside the wall; the part
      // below the eaves shows as their shadowed underside.
      constexpr float kRidge = 0.55f;  // metres above the eaves
      const float h = 2 * kRidge / size.y;
      unit(PrimitiveType::Cube,
           glm::translate(Matrix4(1), {0, -0.5f, 0}) * glm::scale(Matrix4(1), {1, h, 1}) *
               glm::rotate(Matrix4(1), kTau / 8, Vector3(1, 0, 0)) *
               glm::scale(Matrix4(1), {1, 0.7071f, 0.7071f}),
           m);
      metres(PrimitiveType::Cube, box({size.x * 0.28f, 0.35f, 0.05f}, {0.24f, 0.6f, 0.24f}),
             with(Color::FromBytes(150, 90, 80)), true);
      break;
    }
    case MeshLook::Windows: {
      // Panes about 0.75 m apart, each in a white frame with a cross bar, glass a little proud.
      const int n = std::max(2, static_cast<int>(std::lround(size.x / 0.75f)));
      const float step = size.x / static_cast<float>(n);
      const float pane = step * 0.68f;
      for (int i = 0; i < n; ++i) {
        const float x = -size.x / 2 + step * (static_cast<float>(i) + 0.5f);
        metres(PrimitiveType::Cube, box({x, 0, 0}, {pane + 0.1f, size.y + 0.1f, size.z}), white);
        metres(PrimitiveType::Cube, box({x, 0, -0.012f}, {pane, size.y, size.z}), m);
        metres(PrimitiveType::Cube, box({x, 0, -0.02f}, {0.05f, size.y, size.z}), white);
      }
      break;
    }
    case MeshLook::Door:
      metres(PrimitiveType::Cube, box({0, 0.04f, 0}, {size.x + 0.12f, size.y + 0.08f, size.z}),
             white);
      metres(PrimitiveType::Cube, box({0, 0, -0.012f}, size), m);
      metres(PrimitiveType::Sphere, box({size.x * 0.3f, -0.02f, -0.04f}, {0.07f, 0.07f, 0.07f}),
             with(Color::FromBytes(250, 205, 60)));
      metres(PrimitiveType::Cube,
             box({0, -size.y / 2 + 0.03f, -0.12f}, {size.x + 0.2f, 0.06f, 0.22f}),
             with(Color::FromBytes(180, 178, 172)));
      break;
    case MeshLook::LampHead: {
      // A glowing (unlit) bulb under a small dark cap, in a faint halo: seen from above the
      // light still shows.
      metres(PrimitiveType::Cone,
             box({0, size.y * 0.5f, 0}, {size.x * 0.75f, size.y * 0.3f, size.z * 0.75f}), dark,
             true);
      engine::Material bulb = m;
      bulb.surface = engine::Surface::Unlit;
      metres(PrimitiveType::Sphere, box({0, 0, 0}, size), bulb);
      bulb.color.a = 0.35f;
      metres(PrimitiveType::Sphere, box({0, 0, 0}, size * 1.7f), bulb);
      break;
    }
    case MeshLook::Wheels: {
      // A thin axle; a tyre and a silver hub at each end, along the cylinder's y.
      unit(PrimitiveType::Cylinder, box({0, 0, 0}, {0.3f, 0.98f, 0.3f}), dark, false);
      const float tyre = std::min(0.5f, 0.14f / size.y);
      for (float end : {-1.0f, 1.0f}) {
        unit(PrimitiveType::Cylinder, box({0, end * (1 - tyre), 0}, {1, tyre, 1}), dark);
        unit(PrimitiveType::Cylinder,
             box({0, end * (1 + tyre * 0.2f), 0}, {0.5f, tyre * 0.3f, 0.5f}), metal, false);
      }
      break;
    }
    case MeshLook::Brush: {
      // Bristles round a hub, turning as the machine sweeps.
      unit(PrimitiveType::Cylinder, box({0, 0, 0}, {1, 1, 1}), m);
      unit(PrimitiveType::Cylinder, box({0, 0.9f, 0}, {0.32f, 1.2f, 0.32f}), metal, false);
      const float spin = static_cast<float>(std::fmod(time_ * 9.0, static_cast<double>(kTau)));
      for (int i = 0; i < 3; ++i) {
        const Matrix4 turn =
            glm::rotate(Matrix4(1), spin + kTau * static_cast<float>(i) / 3, Vector3(0, 1, 0));
        unit(PrimitiveType::Cube, turn * box({0.3f, 0, 0}, {0.5f, 2.3f, 0.14f}), shade(0.72f),
             false);
      }
      break;
    }
    case MeshLook::Balloon:
      unit(PrimitiveType::Sphere, box({0, 0, 0}, {1, 1, 1}), m);
      unit(PrimitiveType::Cone, box({0, -0.52f, 0}, {0.2f, 0.14f, 0.2f}), shade(0.8f), false);
      unit(PrimitiveType::Sphere, box({-0.2f, 0.2f, -0.3f}, {0.2f, 0.26f, 0.12f}),
           with(Color::FromBytes(255, 255, 255)), false);
      break;
    case MeshLook::Awning: {
      // Stripes of its colour and white, tipped toward the street, a scalloped edge in front.
      constexpr int kStripes = 4;
      const Matrix4 tip = glm::rotate(Matrix4(1), -0.2f, Vector3(1, 0, 0));
      for (int i = 0; i < kStripes; ++i) {
        const float x = -0.5f + (static_cast<float>(i) + 0.5f) / kStripes;
        const engine::Material& stripe = i % 2 ? white : m;
        unit(PrimitiveType::Cube, tip * box({x, 0, 0}, {1.0f / kStripes, 1, 1}), stripe);
        unit(PrimitiveType::Sphere, tip * box({x, -0.6f, -0.5f}, {1.0f / kStripes, 2.4f, 0.28f}),
             stripe, false);
      }
      break;
    }
    case MeshLook::Crown:
      unit(PrimitiveType::Sphere, box({0, -0.08f, 0}, {0.92f, 0.82f, 0.92f}), m);
      unit(PrimitiveType::Sphere, box({-0.22f, 0.22f, 0.06f}, {0.6f, 0.55f, 0.6f}), shade(1.12f),
           false);
      unit(PrimitiveType::Sphere, box({0.2f, 0.28f, -0.12f}, {0.55f, 0.5f, 0.55f}), shade(0.9f),
           false);
      break;
    case MeshLook::Sack:
      unit(PrimitiveType::Sphere, box({0, -0.06f, 0}, {1, 0.88f, 1}), m);
      unit(PrimitiveType::Cone, box({0, 0.46f, 0}, {0.34f, 0.3f, 0.34f}), shade(0.85f), false);
      unit(PrimitiveType::Sphere, box({-0.09f, 0.62f, 0}, {0.16f, 0.12f, 0.1f}), shade(0.85f),
           false);
      unit(PrimitiveType::Sphere, box({0.09f, 0.62f, 0}, {0.16f, 0.12f, 0.1f}), shade(0.85f),
           false);
      break;
    case MeshLook::Can:
      unit(PrimitiveType::Cylinder, box({0, 0, 0}, {1, 0.86f, 1}), m);
      unit(PrimitiveType::Cylinder, box({0, 0, 0}, {1.03f, 0.3f, 1.03f}), white, false);
      for (float end : {-0.92f, 0.92f}) {
        unit(PrimitiveType::Cylinder, box({0, end, 0}, {0.9f, 0.07f, 0.9f}), metal, false);
      }
      break;
    case MeshLook::Bottle:
      unit(PrimitiveType::Capsule, box({0, -0.3f, 0}, {1, 0.68f, 1}), m);
      unit(PrimitiveType::Cylinder, box({0, 0.55f, 0}, {0.42f, 0.32f, 0.42f}), m, false);
      unit(PrimitiveType::Cylinder, box({0, 0.92f, 0}, {0.5f, 0.08f, 0.5f}),
           with(Color::FromBytes(230, 60, 50)), false);
      unit(PrimitiveType::Cylinder, box({0, -0.3f, 0}, {1.04f, 0.22f, 1.04f}), white, false);
      break;
    case MeshLook::Sofa:
      // The back on the far side (+z), toward the houses, so the seat faces the camera.
      unit(PrimitiveType::Cube, box({0, -0.25f, 0}, {0.8f, 0.5f, 1}), m);
      unit(PrimitiveType::Cube, box({0, 0.1f, 0.35f}, {0.8f, 0.8f, 0.3f}), shade(0.85f), false);
      for (float side : {-0.45f, 0.45f}) {
        unit(PrimitiveType::Cube, box({side, -0.1f, 0}, {0.1f, 0.8f, 1}), shade(0.85f), false);
      }
      for (float side : {-0.2f, 0.2f}) {
        unit(PrimitiveType::Cube, box({side, 0.05f, -0.12f}, {0.38f, 0.14f, 0.7f}), shade(1.15f),
             false);
      }
      break;
    case MeshLook::Telly:
      unit(PrimitiveType::Cube, box({0, 0, 0}, {1, 1, 1}), m);
      unit(PrimitiveType::Cube, box({-0.08f, 0.04f, -0.02f}, {0.72f, 0.74f, 1}),
           with(Color::FromBytes(140, 190, 200)), false);
      for (float lean : {-0.5f, 0.5f}) {
        unit(PrimitiveType::Cube,
             glm::translate(Matrix4(1), {0, 0.5f, 0.1f}) *
                 glm::rotate(Matrix4(1), lean, Vector3(0, 0, 1)) *
                 box({0, 0.35f, 0}, {0.03f, 0.7f, 0.04f}),
             dark, false);
      }
      break;
    case MeshLook::FlatRoof: {
      // The slab, a low wall round its edge, and a water tank or vent box near one end.
      unit(PrimitiveType::Cube, box({0, 0, 0}, {1, 1, 1}), m);
      const float rim = std::min(0.5f, 0.1f / size.x), rimZ = std::min(0.5f, 0.1f / size.z);
      const float rimY = std::min(1.5f, 0.22f / size.y);
      const engine::Material parapet = shade(1.2f);
      for (float side : {-1.0f, 1.0f}) {
        unit(PrimitiveType::Cube,
             box({side * (0.5f - rim / 2), 0.5f + rimY / 2, 0}, {rim, rimY, 1}), parapet, false);
        unit(PrimitiveType::Cube,
             box({0, 0.5f + rimY / 2, side * (0.5f - rimZ / 2)}, {1, rimY, rimZ}), parapet, false);
      }
      metres(PrimitiveType::Cube,
             box({-size.x * 0.22f, size.y / 2 + 0.25f, 0.05f}, {0.6f, 0.5f, 0.45f}),
             with(Color::FromBytes(175, 178, 184)), true);
      metres(PrimitiveType::Cylinder,
             box({size.x * 0.25f, size.y / 2 + 0.12f, -0.05f}, {0.22f, 0.12f, 0.22f}), metal);
      break;
    }
    case MeshLook::Chair:
      // The back on the far side (+z), the seat at half height on four legs.
      unit(PrimitiveType::Cube, box({0, -0.02f, 0}, {1, 0.1f, 1}), m);
      unit(PrimitiveType::Cube, box({0, 0.265f, 0.45f}, {1, 0.47f, 0.1f}), shade(0.9f));
      unit(PrimitiveType::Cube, box({0, 0.3f, 0.4f}, {0.6f, 0.12f, 0.06f}), shade(1.15f), false);
      for (float x : {-0.42f, 0.42f}) {
        for (float z : {-0.42f, 0.42f}) {
          unit(PrimitiveType::Cube, box({x, -0.27f, z}, {0.1f, 0.46f, 0.1f}), shade(0.75f), false);
        }
      }
      break;
    case MeshLook::Fridge:
      // The doors face the street (-z): a seam under the freezer, a handle on each door.
      unit(PrimitiveType::Cube, box({0, 0.02f, 0}, {1, 0.96f, 1}), m);
      unit(PrimitiveType::Cube, box({0, -0.49f, 0}, {0.92f, 0.04f, 0.92f}), dark, false);
      unit(PrimitiveType::Cube, box({0, 0.22f, -0.5f}, {0.98f, 0.02f, 0.02f}), shade(0.7f), false);
      unit(PrimitiveType::Cube, box({-0.36f, 0.36f, -0.53f}, {0.06f, 0.16f, 0.05f}), metal, false);
      unit(PrimitiveType::Cube, box({-0.36f, -0.02f, -0.53f}, {0.06f, 0.3f, 0.05f}), metal, false);
      unit(PrimitiveType::Cube, box({0.18f, 0.05f, -0.51f}, {0.14f, 0.08f, 0.02f}),
           with(Color::FromBytes(230, 60, 70)), false);
      break;
    case MeshLook::Crate:
      // Four walls on a floor, open at the top, a rib round the middle and a slot to hold by.
      unit(PrimitiveType::Cube, box({0, -0.45f, 0}, {1, 0.1f, 1}), shade(0.8f));
      for (float side : {-0.46f, 0.46f}) {
        unit(PrimitiveType::Cube, box({0, 0, side}, {1, 1, 0.08f}), m);
        unit(PrimitiveType::Cube, box({side, 0, 0}, {0.08f, 1, 0.84f}), m, false);
      }
      unit(PrimitiveType::Cube, box({0, -0.12f, 0}, {1.02f, 0.07f, 1.02f}), shade(0.78f), false);
      unit(PrimitiveType::Cube, box({0, 0.27f, -0.505f}, {0.4f, 0.11f, 0.02f}), dark, false);
      break;
    case MeshLook::Wreck: {
      // A squashed car: its body, a dented cabin, dark windows, a rusty patch, three wheels.
      unit(PrimitiveType::Cube, box({0, -0.12f, 0}, {1, 0.5f, 1}), m);
      const Matrix4 dent = glm::rotate(Matrix4(1), 0.12f, Vector3(0, 0, 1));
      unit(PrimitiveType::Cube, dent * box({-0.06f, 0.28f, 0}, {0.55f, 0.32f, 0.86f}),
           shade(0.88f));
      unit(PrimitiveType::Cube, dent * box({-0.06f, 0.3f, -0.435f}, {0.44f, 0.2f, 0.02f}),
           with(Color::FromBytes(70, 90, 110)), false);
      unit(PrimitiveType::Cube, box({0.3f, 0.135f, -0.2f}, {0.25f, 0.02f, 0.35f}), shade(0.6f),
           false);
      unit(PrimitiveType::Cube, box({0.5f, -0.2f, 0}, {0.04f, 0.12f, 1.02f}), metal, false);
      const Matrix4 axle = glm::rotate(Matrix4(1), kTau / 4, Vector3(1, 0, 0));
      const float wx = size.x * 0.32f, wy = -size.y / 2 + 0.13f, wz = size.z / 2 - 0.04f;
      for (const Vector3& at :
           {Vector3(-wx, wy, -wz), Vector3(wx, wy, -wz), Vector3(-wx, wy, wz)}) {
        metres(PrimitiveType::Cylinder,
               glm::translate(Matrix4(1), at) * axle * box({0, 0, 0}, {0.28f, 0.06f, 0.28f}), dark,
               true);
      }
      break;
    }
    case MeshLook::Carton: {
      // The box, its front and back flaps standing open, a strip of tape down the front.
      unit(PrimitiveType::Cube, box({0, -0.05f, 0}, {1, 0.9f, 1}), m);
      for (float side : {-1.0f, 1.0f}) {
        unit(PrimitiveType::Cube,
             glm::translate(Matrix4(1), {0, 0.4f, side * 0.5f}) *
                 glm::rotate(Matrix4(1), -side * 0.6f, Vector3(1, 0, 0)) *
                 box({0, 0, side * 0.22f}, {0.96f, 0.04f, 0.44f}),
             shade(1.1f), false);
      }
      unit(PrimitiveType::Cube, box({0, -0.05f, -0.505f}, {0.2f, 0.9f, 0.02f}),
           with(Color::FromBytes(225, 200, 150)), false);
      break;
    }
    case MeshLook::Barrel:
      // A drum: two ribs round it, a darker lid with its bung.
      unit(PrimitiveType::Cylinder, box({0, 0, 0}, {1, 1, 1}), m);
      for (float y : {-0.45f, 0.45f}) {
        unit(PrimitiveType::Cylinder, box({0, y, 0}, {1.04f, 0.05f, 1.04f}), shade(0.78f), false);
      }
      unit(PrimitiveType::Cylinder, box({0, 1.0f, 0}, {0.9f, 0.02f, 0.9f}), shade(0.7f), false);
      unit(PrimitiveType::Cylinder, box({0.25f, 1.03f, 0}, {0.12f, 0.04f, 0.12f}), metal, false);
      break;
    case MeshLook::PizzaBox:
      // A flat box, the lid's seam round it, a round print on top.
      unit(PrimitiveType::Cube, box({0, 0, 0}, {1, 1, 1}), m);
      unit(PrimitiveType::Cube, box({0, 0.1f, 0}, {1.01f, 0.12f, 1.01f}), shade(0.85f), false);
      unit(PrimitiveType::Cylinder, box({0, 0.52f, 0}, {0.55f, 0.03f, 0.55f}),
           with(Color::FromBytes(215, 60, 45)), false);
      unit(PrimitiveType::Cylinder, box({0, 0.54f, 0}, {0.35f, 0.03f, 0.35f}),
           with(Color::FromBytes(250, 240, 220)), false);
      break;
    case MeshLook::TramCar: {
      // The body with a white band of windows down each side, a pale roof with its pole, a
      // dark skirt over the wheels and a lamp at each end.
      unit(PrimitiveType::Cube, box({0, -0.05f, 0}, {1, 0.7f, 1}), m);
      unit(PrimitiveType::Cube, box({0, 0.28f, 0}, {1.01f, 0.3f, 0.96f}), white);
      const engine::Material glass = with(Color::FromBytes(70, 110, 150));
      for (int i = 0; i < 4; ++i) {
        const float z = -0.36f + 0.24f * static_cast<float>(i);
        unit(PrimitiveType::Cube, box({0, 0.28f, z}, {1.02f, 0.22f, 0.17f}), glass, false);
      }
      unit(PrimitiveType::Cube, box({0, 0.47f, 0}, {0.9f, 0.08f, 1.02f}), shade(1.15f));
      unit(PrimitiveType::Cube, box({0, 0.62f, 0}, {0.06f, 0.25f, 0.06f}), dark, false);
      unit(PrimitiveType::Cube, box({0, -0.45f, 0}, {0.92f, 0.1f, 0.9f}), dark, false);
      engine::Material lamp = with(Color::FromBytes(255, 250, 200));
      lamp.surface = engine::Surface::Unlit;
      for (float end : {-0.505f, 0.505f}) {
        unit(PrimitiveType::Cube, box({0, -0.05f, end}, {0.3f, 0.1f, 0.01f}), lamp, false);
      }
      break;
    }
    default:
      break;
  }
}

void DrawListBuilder::AddPerson(const engine::MeshRenderer& body, const Matrix4& world) {
  // The figure in the body's own unit box (a capsule from y -1 to 1, one wide): legs from the
  // hips at y -0.1 down to the ground, a rounded body above them, arms from the shoulders.
  using engine::PrimitiveType;
  auto [it, fresh] = dress_.try_emplace(&body, dressed_);
  if (fresh) {
    ++dressed_;
    if (dress_.size() > 4096) dress_.clear();  // long gone figures
  }
  const std::uint32_t id = it->second;
  static const Color kTrousers[] = {Color::FromBytes(60, 80, 140), Color::FromBytes(50, 50, 60),
                                    Color::FromBytes(190, 160, 110),
                                    Color::FromBytes(240, 240, 235)};
  static const Color kHats[] = {Color::FromBytes(255, 220, 60), Color::FromBytes(255, 255, 255),
                                Color::FromBytes(240, 80, 80), Color::FromBytes(60, 160, 255),
                                Color::FromBytes(255, 140, 200)};
  static const Color kShirtTints[] = {Color{1, 1, 1, 1}, Color::FromBytes(255, 255, 255),
                                      Color::FromBytes(255, 240, 120),
                                      Color::FromBytes(120, 230, 255)};
  engine::Material shirt = body.material;
  const Color tint = kShirtTints[Hash01(id, 1, 2) < 0.55f ? 0 : 1 + id % 3];
  shirt.color = {shirt.color.r * 0.7f + tint.r * 0.3f, shirt.color.g * 0.7f + tint.g * 0.3f,
                 shirt.color.b * 0.7f + tint.b * 0.3f, shirt.color.a};
  engine::Material legs = body.material;
  legs.color = kTrousers[id % 4];
  legs.color.a = body.material.color.a;
  const Limbs l = LimbsOf(pose_, poseSeconds_, poseNormalized_);
  // The body casts the figure's shadow; the limbs and the hat add only to the picture.
  bool casts = true;
  auto part = [&](PrimitiveType shape, Vector3 joint, float swing, float out, Vector3 centre,
                  Vector3 size, const engine::Material& m) {
    Matrix4 p = glm::translate(world, joint);
    if (swing != 0) p = glm::rotate(p, swing, Vector3(1, 0, 0));
    if (out != 0) p = glm::rotate(p, out, Vector3(0, 0, 1));
    p = glm::scale(glm::translate(p, centre), size);
    AddMesh(shape, p, m, casts);
  };
  part(PrimitiveType::Capsule, {0, 0.42f, 0}, 0, 0, {0, 0, 0}, {0.95f, 0.5f, 0.8f}, shirt);
  casts = false;
  // Limbs are small on screen: blocks, which cost the software renderer a fifth of a capsule.
  part(PrimitiveType::Cube, {-0.24f, -0.1f, 0}, l.leftLeg, 0, {0, -0.45f, 0}, {0.36f, 0.9f, 0.38f},
       legs);
  part(PrimitiveType::Cube, {0.24f, -0.1f, 0}, l.rightLeg, 0, {0, -0.45f, 0}, {0.36f, 0.9f, 0.38f},
       legs);
  part(PrimitiveType::Cube, {-0.5f, 0.72f, 0}, l.leftArm, -l.armsOut, {-0.05f, -0.36f, 0},
       {0.24f, 0.74f, 0.28f}, shirt);
  part(PrimitiveType::Cube, {0.5f, 0.72f, 0}, l.rightArm, l.armsOut, {0.05f, -0.36f, 0},
       {0.24f, 0.74f, 0.28f}, shirt);
  // Every other figure wears a hat: a cap with a brim, or a bob.
  if (Hash01(id, 7, 3) < 0.5f) {
    engine::Material hat = body.material;
    hat.color = kHats[(id / 4) % 5];
    hat.color.a = body.material.color.a;
    const bool cap = id % 3 != 0;
    part(PrimitiveType::Cylinder, {0, 1.38f, 0}, 0, 0, {0, 0, cap ? 0.12f : 0},
         {cap ? 0.95f : 1.25f, 0.025f, cap ? 1.05f : 1.25f}, hat);
    part(PrimitiveType::Sphere, {0, 1.4f, 0}, 0, 0, {0, 0.02f, 0}, {0.78f, 0.3f, 0.78f}, hat);
  }
}

void DrawListBuilder::AddMesh(engine::PrimitiveType shape, const Matrix4& world,
                              const engine::Material& material, bool casts) {
  const SurfaceLook look = LookOf(material.surface);
  const Color color = material.surface == engine::Surface::Greyed
                          ? UiPainter::Greyed(material.color)
                          : material.color;
  if (look == SurfaceLook::Water) sawWater_ = true;
  const auto kind = static_cast<std::size_t>(shape);
  if (kind >= radius_.size() || color.a <= 0) return;
  // The lowest point of the shape's box, so a backdrop sea goes below the scene, not over it.
  const Vector3& half = kHalfExtents[kind];
  const float bottom = world[3].y - (std::abs(world[0].y) * half.x + std::abs(world[1].y) * half.y +
                                     std::abs(world[2].y) * half.z);
  lowest_ = std::min(lowest_, bottom);
  ++sceneMeshes_;
  const float radius = radius_[kind] * MaxAxisScale(world);
  if (!Visible(Vector3(world[3]), radius)) {
    ++out_->stats.culled;
    return;
  }
  // A round part small on the screen is drawn with fewer facets.
  const float depth = glm::dot(Vector3(world[3]) - camera_->position, camera_->forward());
  const int mesh = depth > radius ? ShapeForPixels(shape, 2 * radius * pixelsPerUnit_ / depth)
                                  : static_cast<int>(shape);
  // The phase comes from the object's place, so it stays put from frame to frame.
  float phase = std::fmod(std::abs(world[3].x * 0.37f + world[3].z * 0.61f), kTau);
  // A slab (wide, flat and low: lawns, roads, paths, pool floors, roofs) takes the sun's
  // shadows; what stands up casts them.
  const float extentX =
      std::abs(world[0].x) * half.x + std::abs(world[1].x) * half.y + std::abs(world[2].x) * half.z;
  const float extentZ =
      std::abs(world[0].z) * half.x + std::abs(world[1].z) * half.y + std::abs(world[2].z) * half.z;
  const float extentY = world[3].y - bottom;
  const bool slab = extentY < 0.6f && std::max(extentX, extentZ) > 4 * extentY + 1;
  // The draw order: near things first, so the depth test spares what they hide. Slabs overlap
  // in layers (a path on a lawn on a plot), and the view looks down on them: there the higher
  // top goes first, the nearer centre would not tell which one shows.
  const bool ground = look == SurfaceLook::Lit && slab && color.a >= 0.999f;
  const float order = ground ? -(world[3].y + extentY) : depth;
  MeshInstance inst{
      world,
      {color.r, color.g, color.b, color.a},
      {static_cast<float>(look), phase, look == SurfaceLook::Unlit ? 1.0f : 0.0f, order}};
  MeshPass pass = color.a < 0.999f                   ? MeshPass::Blended
                  : look == SurfaceLook::Water       ? MeshPass::Water
                  : look == SurfaceLook::Flag        ? MeshPass::Flag
                  : look == SurfaceLook::Lit && slab ? MeshPass::Ground
                  : casts                            ? MeshPass::Lit
                                                     : MeshPass::Detail;
  out_->Pass(pass, mesh).push_back(inst);
  ++out_->stats.meshes;
}

void DrawListBuilder::AddParticles(const engine::ParticleSystem& ps, const Matrix4& world) {
  if (!ps.isPlaying() && !ps.isPaused()) return;
  const auto& m = ps.main;
  const Vector3 origin(world[3]);
  const float scale = MaxAxisScale(world);
  if (!Visible(origin, (m.startSpeed * m.startLifetime + m.startSize) * scale + 1)) return;

  Color tint{1, 1, 1, 1};
  if (auto* r = ps.gameObject().GetComponent<engine::ParticleSystemRenderer>()) {
    tint = r->material.color;
  }
  const bool smoke = m.style == engine::ParticleStyle::Smoke;
  const bool firework = m.style == engine::ParticleStyle::Firework;
  const bool splash = m.style == engine::ParticleStyle::Splash;

  const int count = std::clamp(m.maxParticles, 0, kMaxParticlesShown);
  const float life = std::max(0.05f, m.startLifetime);
  const float duration = std::max(0.05f, m.duration);
  const float t = ps.elapsed();
  const float clearedBefore = t - ps.sinceClear();
  const auto seed = static_cast<std::uint32_t>(ps.playCount());
  const Vector3 right = camera_->right(), up = camera_->up();
  const UvRect& dot = font_.dot();

  for (int i = 0; i < count; ++i) {
    const auto ui = static_cast<std::uint32_t>(i);
    // A looping effect emits evenly over each cycle; a one-shot effect is a burst at its start.
    int firstCycle = 0, lastCycle = 0;
    if (m.loop) {
      lastCycle = static_cast<int>(std::floor(t / duration));
      firstCycle = std::max(0, static_cast<int>(std::floor((t - life) / duration)));
      firstCycle = std::max(firstCycle, lastCycle - 3);
    }
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
      const auto uc = static_cast<std::uint32_t>(cycle);
      float birth = m.loop ? (cycle + (i + Hash01(ui, uc, seed)) / count) * duration
                           : 0.1f * duration * Hash01(ui, 0, seed);
      float age = t - birth;
      if (age < 0 || age >= life || birth < clearedBefore) continue;
      float k = age / life;
      // A direction on the upper half of the sphere (all of it for a firework), steeper for
      // smoke, which mostly rises.
      float a = kTau * Hash01(ui, uc, seed + 11);
      float h = firework ? Hash01(ui, uc, seed + 23) * 2 - 1
                         : (smoke ? 0.8f + 0.2f * Hash01(ui, uc, seed + 23)
                                  : 0.35f + 0.65f * Hash01(ui, uc, seed + 23));
      float ring = std::sqrt(std::max(0.0f, 1 - h * h));
      Vector3 dir(std::cos(a) * ring, h, std::sin(a) * ring);
      float speed = m.startSpeed * (0.6f + 0.4f * Hash01(ui, uc, seed + 37));
      float travel = smoke ? speed * age * 0.5f : speed * (1 - std::exp(-2.5f * age)) / 2.5f;
      Vector3 p = origin + dir * travel * scale;
      if (firework) p.y -= 1.5f * age * age * scale;
      // Water drops fall back as water does.
      if (splash) p.y -= 4.9f * age * age * scale;
      float size = m.startSize * scale * (smoke ? 0.6f + 1.2f * k : 1 - 0.6f * k);
      Color c = Mul(m.startColor, tint);
      if (firework) {
        // Each burst gets its own bright colour, and so does each of a show's shells (their own
        // place tells them apart when they have been played as often).
        const auto place = static_cast<std::uint32_t>(
            static_cast<std::int32_t>(std::floor(origin.x * 3 + origin.y * 7 + origin.z * 11)));
        float hue = Hash01(uc, seed + place, 5);
        c = Mul(c,
                {0.6f + 0.4f * std::cos(kTau * hue), 0.6f + 0.4f * std::cos(kTau * (hue + 0.33f)),
                 0.6f + 0.4f * std::cos(kTau * (hue + 0.67f)), 1});
      }
      c.a *= smoke ? 0.7f * (1 - k) : 1 - k * k;
      Vector3 dx = right * (size / 2), dy = up * (size / 2);
      out_->world.Quad(p - dx - dy, p - dx + dy, p + dx + dy, p + dx - dy, dot, c);
      ++out_->stats.particles;
    }
  }
}

void DrawListBuilder::AddText(const engine::TextMesh& text, const Matrix4& world) {
  if (text.text.empty() || text.color.a <= 0) return;
  const Vector3 origin(world[3]);
  const float sx = glm::length(Vector3(world[0])), sy = glm::length(Vector3(world[1]));
  // A text mesh's letters are a tenth of a world unit per font pixel at character size 1.
  const float fontPixels = text.fontSize > 0 ? static_cast<float>(text.fontSize) : 13.0f;
  const float unit = text.characterSize * 0.1f;
  TextStyle style;
  style.pixelSize = fontPixels;
  style.lineSpacing = text.lineSpacing;
  style.color = text.color;
  style.align = text.alignment == engine::TextAlignment::Center  ? HorizontalAlign::Center
                : text.alignment == engine::TextAlignment::Right ? HorizontalAlign::Right
                                                                 : HorizontalAlign::Left;
  layout_.Layout(font_, text.text, style);
  float w = layout_.width(), h = layout_.height();
  if (!Visible(origin, (w + h) * unit * std::max(sx, sy))) return;
  const int anchor = static_cast<int>(text.anchor);
  float ax = (anchor % 3) * 0.5f * w;   // left, centre, right
  float ay = -(anchor / 3) * 0.5f * h;  // upper, middle, lower (the block hangs below 0)
  Vector3 axisX = camera_->right() * (unit * sx), axisY = camera_->up() * (unit * sy);
  out_->world.Text(layout_, origin - ax * axisX - ay * axisY, axisX, axisY, {1, 1, 1, 1});
  ++out_->stats.texts;
}

void DrawListBuilder::AddLine(const engine::LineRenderer& line, const Matrix4& world) {
  const auto& pts = line.positions();
  const std::size_t n = pts.size();
  if (n < 2) return;
  // A smooth track may hold thousands of samples; a few hundred look the same.
  const std::size_t step = std::max<std::size_t>(1, n / 512);
  auto point = [&](std::size_t i) {
    const Vector3& p = pts[std::min(i, n - 1)];
    return line.useWorldSpace ? p : Vector3(world * Vector4(p, 1));
  };
  const Vector3 eye = camera_->position;
  const Color tint = line.material.color;
  auto sample = [&](std::size_t i, Vector3& left, Vector3& right, Color& c) {
    float k = static_cast<float>(std::min(i, n - 1)) / static_cast<float>(n - 1);
    Vector3 p = point(i);
    Vector3 prev = point(i >= step ? i - step : (line.loop ? n - 1 : 0));
    Vector3 next = point(i + step < n ? i + step : (line.loop ? 0 : n - 1));
    Vector3 tangent = next - prev;
    if (glm::length(tangent) < 1e-6f) tangent = Vector3(1, 0, 0);
    Vector3 side = glm::cross(tangent, eye - p);
    float len = glm::length(side);
    side = len > 1e-6f ? side / len : Vector3(0, 1, 0);
    float width = (line.startWidth + (line.endWidth - line.startWidth) * k) * line.widthMultiplier;
    left = p - side * (width / 2);
    right = p + side * (width / 2);
    const Color& a = line.startColor;
    const Color& b = line.endColor;
    c = Mul({a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
             a.a + (b.a - a.a) * k},
            tint);
  };
  Vector3 l0, r0, l1, r1;
  Color c0, c1;
  const UvRect& white = font_.white();
  auto segment = [&](std::size_t j) {
    sample(j, l1, r1, c1);
    out_->world.Quad(l0, l1, r1, r0, white,
                     {(c0.r + c1.r) / 2, (c0.g + c1.g) / 2, (c0.b + c1.b) / 2, (c0.a + c1.a) / 2});
    l0 = l1;
    r0 = r1;
    c0 = c1;
  };
  sample(0, l0, r0, c0);
  for (std::size_t i = step;; i += step) {
    std::size_t j = std::min(i, n - 1);
    segment(j);
    if (j == n - 1) break;
  }
  if (line.loop) segment(0);
  ++out_->stats.lines;
}

void DrawListBuilder::AddLabels(const engine::HudText& hud) {
  for (const engine::HudLabel& label : hud.labels()) {
    engine::Vector2 at;
    if (label.color.a <= 0 || !camera_->WorldToScreen(label.position(), screen_, at)) continue;
    TextStyle style;
    // A label's size is in the floating-text package's units, 0.4 of a pixel on the
    // 1080-pixel-wide reference screen: a payout reads as a small tag over the ride, not a
    // banner across it.
    const float unit = kHudPixelsPerUnit * std::min(screen_.x, screen_.y) / 1080.0f;
    style.pixelSize = (label.size > 0 ? static_cast<float>(label.size) : 90) * unit;
    style.color = label.color;
    style.align = HorizontalAlign::Center;
    layout_.Layout(font_, label.text, style);
    // Centred a little above the anchor's point, so it rises from over the ride rather than
    // over its riders, with a soft shadow so it reads over water and sand alike.
    Vector3 origin(at.x - layout_.width() / 2,
                   at.y + layout_.height() / 2 + kHudLift * layout_.height(), 0);
    const float shadow = std::max(1.0f, style.pixelSize / 14);
    out_->labels.Text(layout_, origin + Vector3(shadow, -shadow, 0), {1, 0, 0}, {0, 1, 0},
                      {0, 0, 0, 0.45f});
    out_->labels.Text(layout_, origin, {1, 0, 0}, {0, 1, 0}, {1, 1, 1, 1});
    ++out_->stats.labels;
  }
}

namespace {

// A box slab turned about the vertical only: its top face is a rectangle on the ground.
struct SlabRect {
  engine::Vector2 centre;  // x, z
  engine::Vector2 axis;    // the box's own x axis on the ground (unit); its z axis is square to it
  float halfX = 0, halfZ = 0, top = 0, bottom = 0;
};

bool AsSlabRect(const Matrix4& m, SlabRect& r) {
  const float sx = glm::length(Vector3(m[0])), sy = glm::length(Vector3(m[1]));
  const float sz = glm::length(Vector3(m[2]));
  if (sx < 1e-4f || sy < 1e-5f || sz < 1e-4f) return false;
  // Upright: the x and z axes lie flat and the y axis points straight up.
  if (std::abs(m[0].y) > 1e-4f * sx || std::abs(m[2].y) > 1e-4f * sz || m[1].y <= 0 ||
      std::abs(m[1].x) > 1e-4f * sy || std::abs(m[1].z) > 1e-4f * sy) {
    return false;
  }
  r.centre = {m[3].x, m[3].z};
  r.axis = engine::Vector2(m[0].x, m[0].z) / sx;
  r.halfX = sx / 2;
  r.halfZ = sz / 2;
  r.top = m[3].y + sy / 2;
  r.bottom = m[3].y - sy / 2;
  return true;
}

// Whether a's footprint lies within b's (with `same` true, also when the two are the same).
bool Within(const SlabRect& a, const SlabRect& b, bool same) {
  const engine::Vector2 bx = b.axis, bz(-b.axis.y, b.axis.x);
  const float tolerance = same ? 1e-4f : -1e-4f;
  bool within = true;
  for (float u : {-a.halfX, a.halfX}) {
    for (float v : {-a.halfZ, a.halfZ}) {
      const engine::Vector2 p = a.centre + a.axis * u + engine::Vector2(-a.axis.y, a.axis.x) * v;
      const engine::Vector2 d = p - b.centre;
      within = within && std::abs(glm::dot(d, bx)) <= b.halfX + tolerance &&
               std::abs(glm::dot(d, bz)) <= b.halfZ + tolerance;
    }
  }
  return within;
}

// The way to the sun, as the renderer lights the scene.
const Vector3 kTowardsSun = glm::normalize(Vector3(-0.35f, 0.85f, -0.45f));

}  // namespace

bool DrawListBuilder::ShadowAt(const Box& caster, float low, float high, Box& shadow) {
  // The shadow is the caster's box swept away from the sun, down to the heights low .. high. It
  // falls a little wider than that: the sun's map is filtered over a texel (up to some 14 cm)
  // and looked up a little off the surface.
  constexpr float kSpread = 0.5f;
  if (caster.max.y < low) return false;
  // How far along the sweep those heights are reached.
  const float t0 = std::max(0.0f, (caster.min.y - high) / kTowardsSun.y);
  const float t1 = (caster.max.y - low) / kTowardsSun.y;
  const float dx0 = -kTowardsSun.x * t0, dx1 = -kTowardsSun.x * t1;
  const float dz0 = -kTowardsSun.z * t0, dz1 = -kTowardsSun.z * t1;
  shadow.min = {caster.min.x + std::min(dx0, dx1) - kSpread, low,
                caster.min.z + std::min(dz0, dz1) - kSpread};
  shadow.max = {caster.max.x + std::max(dx0, dx1) + kSpread, high,
                caster.max.z + std::max(dz0, dz1) + kSpread};
  return true;
}

bool DrawListBuilder::InShadowOf(const Box& receiver, const Box& caster) {
  Box shadow;
  return ShadowAt(caster, receiver.min.y, receiver.max.y, shadow) && Overlap(shadow, receiver);
}

float DrawListBuilder::CoversBelow(const Matrix4& viewProjection,
                                   const std::array<Vector3, 4>& corners) {
  // The rectangle in clip space, cut where it passes behind the near plane (z < -w).
  std::vector<Vector4> in, poly;
  for (const Vector3& c : corners) in.push_back(viewProjection * Vector4(c, 1));
  for (std::size_t i = 0; i < in.size(); ++i) {
    const Vector4& a = in[i];
    const Vector4& b = in[(i + 1) % in.size()];
    const float da = a.z + a.w, db = b.z + b.w;
    if (da >= 0) poly.push_back(a);
    if ((da >= 0) != (db >= 0)) poly.push_back(a + (b - a) * (da / (da - db)));
  }
  if (poly.size() < 3) return -1;
  // On the screen it is convex: the rows it covers from side to side are those where both
  // side edges of the screen run through it.
  float lo = -1e9f, hi = 1e9f;
  for (float x : {-1.0f, 1.0f}) {
    float from = 1e9f, to = -1e9f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Vector4& a = poly[i];
      const Vector4& b = poly[(i + 1) % poly.size()];
      if (a.w <= 0 || b.w <= 0) return -1;
      const engine::Vector2 p(a.x / a.w, a.y / a.w), q(b.x / b.w, b.y / b.w);
      if ((p.x - x) * (q.x - x) > 0 || p.x == q.x) continue;
      const float y = p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
      from = std::min(from, y);
      to = std::max(to, y);
    }
    lo = std::max(lo, from);
    hi = std::min(hi, to);
  }
  if (lo > -1 || hi < -1) return -1;
  return std::min(hi, 1.0f);
}

DrawListBuilder::Box DrawListBuilder::BoxOf(int shape, const Matrix4& m) {
  // The engine shape each of the renderer's other meshes has the box of.
  constexpr int kBoxOf[] = {1, 3, 2, 0, 0};
  const int s = shape < kEngineShapeCount ? shape : kBoxOf[shape - kEngineShapeCount];
  const Vector3& half = kHalfExtents[static_cast<std::size_t>(s)];
  Vector3 e(0);
  for (int i = 0; i < 3; ++i) {
    e[i] = std::abs(m[0][i]) * half.x + std::abs(m[1][i]) * half.y + std::abs(m[2][i]) * half.z;
  }
  const Vector3 c(m[3]);
  return {c - e, c + e};
}

namespace {

// A rectangle in a slab's own ground frame (along its x axis, along its z axis).
struct Span {
  float x0, z0, x1, z1;
  float Area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, z1 - z0); }
};

}  // namespace

void DrawListBuilder::PieceGround() {
  // Ground slabs lie in layers (a path on a lawn on a plot on the island's lawn) and the
  // renderer draws the highest first: the depth test then rejects the layers below, but the
  // software renderer still rasterises each of their pixels. So a box slab under higher ones is
  // drawn as its sides and the cells of a grid over its top, the cells the higher ones hide
  // left out. A part counts as hidden when the eye cannot see it past the slab above: that
  // slab's footprint, less a margin wide enough that no line of sight slips through the gap
  // between the two (a slab set a little above another) to the missing part.
  //
  // The grid's cells are at most kTile across, and a cell (or a slab drawn whole) on which no
  // caster's shadow can fall goes to the sunlit ground pass, which does not look the sun's
  // map up: most of the ground lies in the open, and that lookup is a third of its price.
  //
  // The cells overlap their neighbours by a hair, so no pixel between two of them is left
  // uncovered, and they share their corners, so the light shaded at the corners runs on across
  // the cells without a seam.
  constexpr std::size_t kMaxCutsPerSlab = 3;  // the largest ones
  constexpr float kMinCutArea = 1;            // square metres
  constexpr float kEdge = 0.05f;              // the margin kept at least, in metres
  constexpr float kOverlap = 0.02f;           // cells reach this far into their neighbours
  constexpr float kLip = 0.001f;              // and this far over the slab's sides
  constexpr float kLevel = 1e-3f;             // tops this close are level
  constexpr float kTile = 3;                  // metres
  auto& ground = out_->Pass(MeshPass::Ground, engine::PrimitiveType::Cube);
  auto& sides = out_->Pass(MeshPass::Ground, static_cast<int>(SlabPart::Sides));
  auto& tops = out_->Pass(MeshPass::Ground, static_cast<int>(SlabPart::Top));
  const Vector3 eye = camera_->position;

  // What casts: the boxes of the meshes that go into the sun's map.
  casters_.clear();
  for (MeshPass pass : {MeshPass::Lit, MeshPass::Flag}) {
    for (int shape = 0; shape < kPrimitiveCount; ++shape) {
      for (const MeshInstance& m : out_->Pass(pass, shape))
        casters_.push_back(BoxOf(shape, m.model));
    }
  }
  // Whether a shadow may fall on what lies in the box.
  auto shaded = [&](const Box& box) {
    return std::any_of(casters_.begin(), casters_.end(),
                       [&](const Box& c) { return InShadowOf(box, c); });
  };
  // Each whole mesh of the pass to the sunlit pass unless a shadow may fall on it.
  auto sortOut = [&](int shape, std::vector<MeshInstance>& from) {
    auto& sunlit = out_->Pass(MeshPass::GroundSunlit, shape);
    std::size_t n = 0;
    for (const MeshInstance& m : from) {
      if (shaded(BoxOf(shape, m.model))) {
        from[n++] = m;
      } else {
        sunlit.push_back(m);
      }
    }
    from.resize(n);
  };

  std::vector<SlabRect> rects(ground.size());
  std::vector<bool> flat(ground.size());
  for (std::size_t i = 0; i < ground.size(); ++i) flat[i] = AsSlabRect(ground[i].model, rects[i]);
  // How far up the picture the ground covers it from side to side (the largest slabs tell),
  // so the renderer need not clear the colour there.
  {
    std::vector<std::pair<float, std::size_t>> largest;
    for (std::size_t i = 0; i < ground.size(); ++i) {
      if (flat[i]) largest.emplace_back(rects[i].halfX * rects[i].halfZ, i);
    }
    std::sort(largest.begin(), largest.end(), std::greater<>());
    if (largest.size() > 3) largest.resize(3);
    for (const auto& [area, i] : largest) {
      const SlabRect& r = rects[i];
      const engine::Vector2 x = r.axis * r.halfX,
                            z = engine::Vector2(-r.axis.y, r.axis.x) * r.halfZ;
      std::array<Vector3, 4> corners;
      const engine::Vector2 round[4] = {-x - z, x - z, x + z, -x + z};
      for (int k = 0; k < 4; ++k) {
        const engine::Vector2 p = r.centre + round[k];
        corners[static_cast<std::size_t>(k)] = Vector3(p.x, r.top, p.y);
      }
      out_->groundBelow = std::max(out_->groundBelow, CoversBelow(viewProjection_, corners));
    }
  }
  std::vector<MeshInstance> kept;
  kept.reserve(ground.size());
  std::vector<Span> cuts;
  std::vector<float> xs, zs;
  auto& sunlitTops = out_->Pass(MeshPass::GroundSunlit, static_cast<int>(SlabPart::Top));
  for (std::size_t a = 0; a < ground.size(); ++a) {
    const MeshInstance inst = ground[a];
    if (!flat[a]) {
      kept.push_back(inst);
      continue;
    }
    const SlabRect& A = rects[a];
    const engine::Vector2 ax = A.axis, az(-A.axis.y, A.axis.x);
    cuts.clear();
    bool inside = false;
    for (std::size_t b = 0; b < ground.size() && !inside; ++b) {
      if (b == a || !flat[b]) continue;
      const SlabRect& B = rects[b];
      // A slab wholly within another's box (a mark laid level with the top of a road) is not
      // seen: left to the depth test, its top would fight the other's for the same pixels. Of
      // two slabs with the same box, the one listed first stays.
      if (A.top <= B.top + kLevel && A.bottom >= B.bottom - kLevel && Within(A, B, b < a)) {
        inside = true;
        break;
      }
      // Only a slab whose top is higher hides this one's, and only from above it.
      if (B.top <= A.top + kLevel || eye.y <= B.top + 0.1f) continue;
      // Its sides run along this one's (either way round), so its footprint is a rectangle in
      // this slab's frame.
      const float along = std::abs(glm::dot(B.axis, ax));
      const bool same = along > 1 - 1e-5f;
      if (!same && along > 1e-5f) continue;
      const engine::Vector2 d = B.centre - A.centre;
      const float cx = glm::dot(d, ax), cz = glm::dot(d, az);
      const float hx = same ? B.halfX : B.halfZ, hz = same ? B.halfZ : B.halfX;
      Span s{std::max(cx - hx, -A.halfX), std::max(cz - hz, -A.halfZ), std::min(cx + hx, A.halfX),
             std::min(cz + hz, A.halfZ)};
      if (s.Area() < kMinCutArea) continue;
      // How far a line of sight runs level for each metre it drops, at most, over this part:
      // through a gap of g between the two, it reaches g times that under the slab above.
      float reach = 0;
      for (float u : {s.x0, s.x1}) {
        for (float v : {s.z0, s.z1}) {
          const engine::Vector2 p = A.centre + ax * u + az * v;
          reach = std::max(reach, glm::length(p - engine::Vector2(eye.x, eye.z)));
        }
      }
      const float gap = std::max(0.0f, B.bottom - A.top);
      const float margin = kEdge + gap * reach / std::max(1e-3f, eye.y - B.bottom);
      s = {s.x0 + margin, s.z0 + margin, s.x1 - margin, s.z1 - margin};
      if (s.Area() >= kMinCutArea) cuts.push_back(s);
    }
    if (inside) {
      --out_->stats.meshes;
      continue;
    }
    if (cuts.empty() && A.halfX <= kTile / 2 && A.halfZ <= kTile / 2) {
      kept.push_back(inst);
      continue;
    }
    std::sort(cuts.begin(), cuts.end(),
              [](const Span& p, const Span& q) { return p.Area() > q.Area(); });
    if (cuts.size() > kMaxCutsPerSlab) cuts.resize(kMaxCutsPerSlab);
    // The grid: the cuts' edges, and more lines between them where they lie further apart
    // than a tile.
    auto lines = [&](std::vector<float>& v, float half, bool alongX) {
      v = {-half, half};
      for (const Span& c : cuts) {
        v.push_back(alongX ? c.x0 : c.z0);
        v.push_back(alongX ? c.x1 : c.z1);
      }
      std::sort(v.begin(), v.end());
      v.erase(std::unique(v.begin(), v.end()), v.end());
      for (std::size_t i = 0, n = v.size(); i + 1 < n; ++i) {
        const float from = v[i], to = v[i + 1];
        const int parts = static_cast<int>(std::ceil((to - from) / kTile));
        for (int k = 1; k < parts; ++k) {
          v.push_back(from + (to - from) * static_cast<float>(k) / static_cast<float>(parts));
        }
      }
      std::sort(v.begin(), v.end());
    };
    lines(xs, A.halfX, true);
    lines(zs, A.halfZ, false);
    const Vector3 worldX = Vector3(ax.x, 0, ax.y), worldZ = Vector3(az.x, 0, az.y);
    // The box's own z axis may point either way round from its x axis.
    const float zSign = glm::dot(Vector3(inst.model[2]), worldZ) < 0 ? -1.0f : 1.0f;
    const float thick = A.top - A.bottom;
    // The shadows on this slab's top, as far as they reach onto it.
    const Box whole = BoxOf(static_cast<int>(engine::PrimitiveType::Cube), inst.model);
    shadows_.clear();
    for (const Box& c : casters_) {
      Box shadow;
      if (ShadowAt(c, A.top, A.top, shadow) && Overlap(shadow, whole)) shadows_.push_back(shadow);
    }
    std::size_t cells = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
        const float mx = (xs[i] + xs[i + 1]) / 2, mz = (zs[j] + zs[j + 1]) / 2;
        const bool hidden = std::any_of(cuts.begin(), cuts.end(), [&](const Span& c) {
          return mx > c.x0 && mx < c.x1 && mz > c.z0 && mz < c.z1;
        });
        if (hidden) continue;
        // Reaching into the neighbours, and at the slab's edge a hair over its sides, whose
        // corners the driver works out from another matrix than the cells'.
        const float x0 = xs[i] - (i == 0 ? kLip : kOverlap);
        const float x1 = xs[i + 1] + (i + 2 == xs.size() ? kLip : kOverlap);
        const float z0 = zs[j] - (j == 0 ? kLip : kOverlap);
        const float z1 = zs[j + 1] + (j + 2 == zs.size() ? kLip : kOverlap);
        const engine::Vector2 at = A.centre + ax * ((x0 + x1) / 2) + az * ((z0 + z1) / 2);
        // The cell's box round its part of the top, a metre deeper than the slab, so one left
        // out as out of view cannot leave a hole in view under a slab above.
        const Vector3 centre(at.x, A.top, at.y);
        const float radius =
            0.5f * std::sqrt((x1 - x0) * (x1 - x0) + (z1 - z0) * (z1 - z0)) + thick + 1;
        if (!Visible(centre, radius)) continue;
        MeshInstance cell = inst;
        cell.model[0] = Vector4(worldX * (x1 - x0), 0);
        cell.model[2] = Vector4(worldZ * (zSign * (z1 - z0)), 0);
        cell.model[3] = Vector4(at.x, inst.model[3].y, at.y, 1);
        Box top = BoxOf(static_cast<int>(SlabPart::Top), cell.model);
        top.min.y = top.max.y = A.top;
        const bool dark = std::any_of(shadows_.begin(), shadows_.end(),
                                      [&](const Box& shadow) { return Overlap(shadow, top); });
        (dark ? tops : sunlitTops).push_back(cell);
        ++cells;
      }
    }
    // The slab's sides stand whole round its cells.
    sides.push_back(inst);
    out_->stats.meshes += cells;
  }
  ground.swap(kept);
  // What is drawn whole (the slabs left so, round ones, the sides) goes by its box.
  for (int shape = 0; shape < kPrimitiveCount; ++shape) {
    if (shape != static_cast<int>(SlabPart::Top))
      sortOut(shape, out_->Pass(MeshPass::Ground, shape));
  }
}

void DrawListBuilder::AddBackdrop() {
  out_->backdrop = true;
  // Just under the scene's lowest mesh (or at sea level for an empty scene).
  const float y = std::min(kBackdropLevel, lowest_ - 0.3f);
  auto add = [&](engine::PrimitiveType shape, Vector3 at, Vector3 size, Color c, MeshPass pass) {
    Matrix4 m = glm::scale(glm::translate(Matrix4(1), at), size);
    SurfaceLook look = pass == MeshPass::Water ? SurfaceLook::Water : SurfaceLook::Lit;
    out_->Pass(pass, shape)
        .push_back({m, {c.r, c.g, c.b, c.a}, {static_cast<float>(look), 0, 0, 0}});
  };
  // An empty scene gets an island to stand on, a lawn on a beach; the lawn goes first: it covers
  // most of the beach, whose hidden part the depth test then skips. A scene with ground of its
  // own gets only the sea round it.
  if (sceneMeshes_ == 0) {
    add(engine::PrimitiveType::Cylinder, {-25, y + 0.15f, 110}, {100, 0.6f, 41},
        Color::FromBytes(112, 186, 86), MeshPass::Backdrop);
    add(engine::PrimitiveType::Cylinder, {-25, y, 108}, {112, 0.6f, 50},
        Color::FromBytes(238, 212, 150), MeshPass::Backdrop);
  }
  add(engine::PrimitiveType::Plane, {-25, y, 140}, {90, 1, 90}, Color::FromBytes(30, 150, 225),
      MeshPass::Water);
}

}  // namespace app
