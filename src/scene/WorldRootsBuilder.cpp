// The world roots. Positions are metres in the park's frame (the park's ground is at y = -40);
// each root sits at the tram stop, where its sparkle plays and its coin labels rise, and its
// children are laid out relative to it.
#include "scene/WorldRootsBuilder.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/Sky.h"
#include "game/panel/ScenesController.h"
#include "game/presentation/ScenesManager.h"
#include "scene/SceneShapes.h"
#include "scene/WorldLooks.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Scene;
using engine::Vector3;

// The tram stop of the park, where the vehicle end point pays: the south end of the park's tram
// loop (ParkBuilder's "TramLoop", 3 m south of its centre).
const Vector3 kTramStop{-56, -40, 79.0f};
// The land under the park: the same box in every world, in the world's colour.
const Vector3 kGroundCenter{-25, -40.5f, 85};
const Vector3 kGroundSize{170, 1, 80};
// The coin labels rise from a fan of points over the stop.
const Vector3 kCoinAnchors[ScenesManager::kCoineRootCount] = {
    {-2, 3, 0}, {-1, 3.5f, 0}, {0, 4, 0}, {1, 3.5f, 0}, {2, 3, 0}};

// Scenery spots on the ground (x, z): a row behind the stages, a few beside the side queues and
// between the stages, clear of the stages (x from a stage's centre - 5 to + 8, z 84 .. 102), the
// tram loop, the queue lines and the street (z 70 .. 77), where a tree near the camera would hide
// the vehicle.
struct Spot {
  float x, z;
};
constexpr Spot kSpots[] = {
    {-84, 106}, {-74, 107},  {-66, 105}, {-58, 107},   {-50, 106},   {-42, 105},   {-34, 107},
    {-26, 106}, {-18, 105},  {-10, 107}, {-2, 106},    {6, 105},     {14, 107},    {22, 106},
    {-92, 90},  {-90, 78},   {-88, 100}, {-54.5f, 96}, {-38.5f, 95}, {-22.5f, 97}, {-6.5f, 95},
    {9.5f, 97}, {25.5f, 95}, {32, 90},   {-30, 80},    {-14, 78},    {2, 80},      {18, 80}};

// The tram stop's sparkle: a short burst when the stop pays.
constexpr float kSparkleSeconds = 0.6f;
constexpr float kSparkleLife = 0.8f;
constexpr float kSparkleSpeed = 4;
constexpr float kSparkleSize = 0.45f;
constexpr int kSparkleCount = 40;

// One piece of scenery of the world's kind, `k` times its usual size.
void Prop(Scene& s, GameObject& parent, const WorldLook& look, int index, Vector3 at, float k) {
  GameObject& p = Empty(s, "Prop" + std::to_string(index), parent, at);
  p.transform().SetLocalScale({k, k, k});
  switch (look.world) {
    case SecenesType::World_2:  // a cactus with an arm, and a red rock beside it
      Shape(s, "Trunk", p, PrimitiveType::Capsule, {0, 1.6f, 0}, {0.9f, 1.6f, 0.9f}, look.crown);
      Shape(s, "Arm", p, PrimitiveType::Capsule, {0.7f, 2.1f, 0}, {0.45f, 0.7f, 0.45f}, look.crown);
      Shape(s, "Rock", p, PrimitiveType::Sphere, {1.8f, 0.3f, 0.6f}, {1.5f, 0.8f, 1.2f}, look.stem);
      break;
    case SecenesType::World_3:  // a snowy pine with a white tip
      Shape(s, "Stem", p, PrimitiveType::Cylinder, {0, 0.8f, 0}, {0.5f, 0.8f, 0.5f}, look.stem);
      Shape(s, "Crown", p, PrimitiveType::Cone, {0, 3.6f, 0}, {2.6f, 4, 2.6f}, look.crown);
      Shape(s, "Snow", p, PrimitiveType::Cone, {0, 5.0f, 0}, {1.1f, 1.3f, 1.1f},
            Color::FromBytes(250, 252, 255));
      break;
    case SecenesType::World_4:  // a lantern tree: a bright round crown on a thin stem
      Shape(s, "Stem", p, PrimitiveType::Cylinder, {0, 1.2f, 0}, {0.3f, 1.2f, 0.3f}, look.stem);
      Shape(s, "Crown", p, PrimitiveType::Sphere, {0, 3.2f, 0}, {2.2f, 2.2f, 2.2f}, look.crown);
      break;
    case SecenesType::World_1:
    case SecenesType::None:  // a pine
      Shape(s, "Stem", p, PrimitiveType::Cylinder, {0, 0.8f, 0}, {0.5f, 0.8f, 0.5f}, look.stem);
      Shape(s, "Crown", p, PrimitiveType::Cone, {0, 3.6f, 0}, {2.6f, 4, 2.6f}, look.crown);
      break;
  }
}

ScenesManager& WorldRoot(Scene& s, GameObject& worlds, const WorldLook& look) {
  const int n = static_cast<int>(look.world);
  GameObject& root = Empty(s, "WorldRoot_" + std::to_string(n), worlds, kTramStop);
  auto* manager = root.AddComponent<ScenesManager>();
  manager->secenesType = look.world;
  manager->Root = &root;
  root.AddComponent<engine::Sky>()->color = look.sky;

  auto* sparkle = root.AddComponent<engine::ParticleSystem>();
  sparkle->main.duration = kSparkleSeconds;
  sparkle->main.loop = false;
  sparkle->main.playOnAwake = false;
  sparkle->main.startLifetime = kSparkleLife;
  sparkle->main.startSpeed = kSparkleSpeed;
  sparkle->main.startSize = kSparkleSize;
  sparkle->main.startColor = look.effect;
  sparkle->main.maxParticles = kSparkleCount;

  Shape(s, "Ground", root, PrimitiveType::Cube, kGroundCenter - kTramStop, kGroundSize,
        look.ground);
  GameObject& scenery = Empty(s, "Scenery", root, {0, 0, 0});
  int i = 0;
  for (const Spot& spot : kSpots) {
    // A few sizes in turn, so the rows do not look stamped.
    const float k = 0.8f + 0.15f * static_cast<float>((i * 7) % 4);
    Prop(s, scenery, look, i, Vector3(spot.x, kTramStop.y, spot.z) - kTramStop, k);
    ++i;
  }
  GameObject& anchors = Empty(s, "CoineRoot", root, {0, 0, 0});
  for (std::size_t a = 0; a < ScenesManager::kCoineRootCount; ++a) {
    manager->CoineRoot.push_back(
        &Empty(s, "Anchor" + std::to_string(a), anchors, kCoinAnchors[a]).transform());
  }
  // The game enters the first world at every launch; the others wait for the switch.
  root.SetActive(look.world == SecenesType::World_1);
  return *manager;
}

}  // namespace

GameObject& BuildWorldRoots(Scene& s) {
  GameObject& worlds = s.CreateObject("Worlds");
  auto* controller = worlds.AddComponent<ScenesController>();
  for (const WorldLook& look : WorldLooks()) {
    controller->Scenes.push_back(&WorldRoot(s, worlds, look).gameObject());
  }
  return worlds;
}

}  // namespace scene
