// The park layout. Every position is in metres in the stage's own frame unless said otherwise;
// the stage frame sits on the ground with +z pointing away from the camera.
#include "scene/ParkBuilder.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/present/Animator.h"
#include "engine/present/HudText.h"
#include "engine/present/LineRenderer.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/ParticleSystem.h"
#include "engine/tween/PathTween.h"
#include "game/presentation/Rotation.h"
#include "game/waterpark/CameraController.h"
#include "game/waterpark/DrawBesizerLine.h"
#include "game/waterpark/EndPoint.h"
#include "game/waterpark/FollowCameraEffects.h"
#include "game/waterpark/LVController.h"
#include "game/waterpark/PlayerDeathController_LV.h"
#include "game/waterpark/PlayerManager.h"
#include "game/waterpark/PlayerWaterPark_LV.h"
#include "game/waterpark/QueuePlayerLeft.h"
#include "game/waterpark/QueuePlayerRight.h"
#include "game/waterpark/SendPayerEvents.h"
#include "game/waterpark/WaterParkWordManager.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Scene;
using engine::Vector3;

// ---------------------------------------------------------------- layout constants

constexpr float kGroundY = -40.0f;      // the park's ground, well below the camera
constexpr float kStageZ = 93.0f;        // stage centres, in front of the camera's pan band
constexpr float kFirstStageX = -64.0f;  // stage 1, where the camera starts
constexpr float kStageSpacing = 16.0f;  // stages 1 .. 6 in a row along +x
constexpr float kWalkSpeed = 4.5f;      // visitors, metres per second
constexpr float kZoneSize = 1.2f;       // edge of a path zone
const Vector3 kCameraPivot{-64.2f, -16.2f, 63.4f};
constexpr float kCameraPitch = 52.0f;  // degrees down
constexpr float kCameraFov = 55.0f;

const Color kPath = Color::FromBytes(238, 214, 170);
const Color kWater = Color::FromBytes(40, 170, 235);
const Color kPoolEdge = Color::FromBytes(245, 245, 240);
const Color kSite = Color::FromBytes(200, 160, 110);
const Color kCone = Color::FromBytes(255, 140, 30);
const Color kFlag = Color::FromBytes(255, 60, 60);

// Each stage's ride has its own colour and shape so a player tells them apart.
struct StageDesign {
  const char* rideName;
  Color color;
  // The visitor's walk in the stage frame: spawn point first. Zones sit on these points.
  std::vector<Vector3> path;
  int queueAt, jumpAt, deathAt, endAt;  // indices into path; the last point is "Destroy"
  // Stages whose riders wait at the entrance: the object the ride-start zone waits for.
  const char* rideStartTag;  // nullptr: the ride starts at admission
};

// The approach is the same everywhere: from the spawn point at the front left, along the front
// path, then up to the ride's entrance at (0, 0, -3), where the queue forms behind the first.
// Short on purpose: a new wave reaches the ride in about a second and a half.
std::vector<Vector3> WithApproach(std::vector<Vector3> ride) {
  std::vector<Vector3> p = {{-3.5f, 0, -7}, {0, 0, -7}, {0, 0, -3}};
  p.insert(p.end(), ride.begin(), ride.end());
  return p;
}

const std::array<StageDesign, 6>& Designs() {
  static const std::array<StageDesign, 6> designs = {{
      // 1: the spinning wheel slide: up the tower, a hop into the flume, over the pool.
      {"Wheel", Color::FromBytes(255, 90, 90),
       WithApproach({{0, 3, -0.5f},
                     {0, 3, 0.5f},
                     {1.5f, 1, 3},
                     {2, 0.3f, 4.5f},
                     {3.5f, 0, 5.5f},
                     {7, 0, 5.5f}}),
       2, 4, 6, 7, "Seat"},
      // 2: the tall slide: straight down the chute.
      {"TallSlide", Color::FromBytes(255, 200, 40),
       WithApproach({{0, 6, 1}, {0, 6, 2}, {0, 2, 5}, {0, 0.3f, 7}, {3, 0, 8}, {8, 0, 8}}), 2, 4, 6,
       7, nullptr},
      // 3: the spiral slide: round and round the tower.
      {"Spiral", Color::FromBytes(160, 90, 255),
       WithApproach({{0, 5, 1},
                     {2, 4, 3},
                     {0, 3, 5},
                     {-2, 2, 3},
                     {0, 1, 1},
                     {1, 0.3f, 5},
                     {4, 0, 7},
                     {8, 0, 7}}),
       2, 3, 8, 9, nullptr},
      // 4: the raft ride: wait for the raft, float across the wave pool.
      {"Raft", Color::FromBytes(60, 200, 120),
       WithApproach({{0, 0.3f, 0}, {0, 0.3f, 1}, {2, 0.3f, 4}, {0, 0.3f, 6}, {3, 0, 8}, {8, 0, 8}}),
       2, 4, 6, 7, "Raft"},
      // 5: the zip line: hook on, fly over the pool.
      {"ZipLine", Color::FromBytes(255, 120, 200),
       WithApproach({{0, 5, 0}, {0, 5, 1}, {0, 3, 4}, {0, 1, 7}, {3, 0, 8}, {8, 0, 8}}), 2, 4, 6, 7,
       "Hook"},
      // 6: the big bowl: whirl around the spinning bowl and drop out.
      {"Bowl", Color::FromBytes(70, 130, 255),
       WithApproach(
           {{0, 3, 0}, {0, 3, 1}, {2, 2, 3}, {0, 1, 5}, {-1, 0.3f, 6}, {3, 0, 8}, {8, 0, 8}}),
       2, 4, 7, 8, "Seat"},
  }};
  return designs;
}

float StageX(int stage) {
  return kFirstStageX + kStageSpacing * static_cast<float>(stage);
}
std::string StageLayerName(int stage) {
  return "3D-Trigger-Lv" + std::to_string(stage + 1);
}

// ---------------------------------------------------------------- small builders

GameObject& Empty(Scene& s, const std::string& name, GameObject& parent, Vector3 at = {0, 0, 0}) {
  GameObject& g = s.CreateObject(name, &parent.transform());
  g.transform().SetLocalPosition(at);
  return g;
}

// A primitive shape of `size` centred at `at`.
GameObject& Shape(Scene& s, const std::string& name, GameObject& parent, PrimitiveType shape,
                  Vector3 at, Vector3 size, Color color) {
  GameObject& g = Empty(s, name, parent, at);
  g.transform().SetLocalScale(size);
  g.AddComponent<engine::MeshRenderer>(shape, color);
  return g;
}

// How the renderer shades a shape (lit unless told otherwise).
GameObject& SetSurface(GameObject& g, engine::Surface surface) {
  g.GetComponent<engine::MeshRenderer>()->material.surface = surface;
  return g;
}

// A trigger zone on a stage's layer.
GameObject& Zone(Scene& s, const char* tag, GameObject& parent, int layer, Vector3 at,
                 Vector3 size = {kZoneSize, 2.0f, kZoneSize}) {
  GameObject& g = Empty(s, tag, parent, at);
  g.tag = tag;
  g.layer = layer;
  g.AddComponent<engine::BoxCollider>(size, Vector3(0, size.y * 0.5f, 0))->isTrigger = true;
  return g;
}

engine::ParticleSystem& Effect(Scene& s, const std::string& name, GameObject& parent, Vector3 at,
                               Color color, float duration, bool loop, bool playOnAwake = false) {
  GameObject& g = Empty(s, name, parent, at);
  auto* ps = g.AddComponent<engine::ParticleSystem>();
  ps->main.duration = duration;
  ps->main.loop = loop;
  ps->main.playOnAwake = playOnAwake;
  ps->main.startColor = color;
  ps->main.startSize = 0.5f;
  return *ps;
}

void AddVisitorStates(engine::Animator& a) {
  using engine::AnimationPose;
  a.AddState({"walk", 0.8f, true, "", {}, AnimationPose::Walk});
  a.AddState({"walk_1", 0.6f, true, "", {}, AnimationPose::Walk});
  a.AddState({"idle", 1.5f, true, "", {}, AnimationPose::Idle});
  a.AddState({"jump", 0.6f, false, "walk", {}, AnimationPose::Jump});
  a.AddState({"drop", 1.0f, false, "", {}, AnimationPose::Drop});
}

engine::PathTween& WalkPath(GameObject& root, std::vector<Vector3> waypoints) {
  auto* path = root.AddComponent<engine::PathTween>();
  path->waypoints = std::move(waypoints);
  path->options.speedBased = true;
  path->options.local = true;
  path->speed = kWalkSpeed;
  path->ease = engine::Ease::Linear;
  return *path;
}

// A little person: the animated model (first child of `holder`) with the body as its first
// child, standing on the holder's origin.
engine::Animator& Person(Scene& s, GameObject& holder, Color shirt) {
  GameObject& model = Empty(s, "Model", holder);
  auto* animator = model.AddComponent<engine::Animator>();
  AddVisitorStates(*animator);
  GameObject& body =
      Shape(s, "Body", model, PrimitiveType::Capsule, {0, 0.8f, 0}, {0.55f, 0.8f, 0.55f}, shirt);
  Shape(s, "Head", body, PrimitiveType::Sphere, {0, 1.15f, 0}, {0.75f, 0.5f, 0.75f},
        Color::FromBytes(255, 214, 170));
  return *animator;
}

void AddVisitorBehaviour(GameObject& g, int stage, PlayerWaterPark*& out) {
  switch (stage) {
    case 0:
      out = g.AddComponent<PlayerWaterPark_LV1>();
      break;
    case 1:
      out = g.AddComponent<PlayerWaterPark_LV2>();
      break;
    case 2:
      out = g.AddComponent<PlayerWaterPark_LV3>();
      break;
    case 3:
      out = g.AddComponent<PlayerWaterPark_LV4>();
      break;
    case 4:
      out = g.AddComponent<PlayerWaterPark_LV5>();
      break;
    default:
      out = g.AddComponent<PlayerWaterPark_LV6>();
      break;
  }
}

void AddDeathBehaviour(GameObject& g, int stage) {
  switch (stage) {
    case 0:
      g.AddComponent<PlayerDeathController_LV1>();
      break;
    case 1:
      g.AddComponent<PlayerDeathController_LV2>();
      break;
    case 2:
      g.AddComponent<PlayerDeathController_LV3>();
      break;
    case 3:
      g.AddComponent<PlayerDeathController_LV4>();
      break;
    case 4:
      g.AddComponent<PlayerDeathController_LV5>();
      break;
    default:
      g.AddComponent<PlayerDeathController_LV6>();
      break;
  }
}

void AddBodyCollider(GameObject& g) {
  g.AddComponent<engine::BoxCollider>(Vector3(0.5f, 1.6f, 0.5f), Vector3(0, 0.8f, 0));
  g.AddComponent<engine::Rigidbody>()->isKinematic = true;
}

Color ShirtColor(int stage) {
  static const Color shirts[] = {Color::FromBytes(255, 80, 80),   Color::FromBytes(255, 190, 0),
                                 Color::FromBytes(150, 80, 255),  Color::FromBytes(40, 190, 110),
                                 Color::FromBytes(255, 100, 190), Color::FromBytes(50, 120, 255)};
  return shirts[stage];
}

// ---------------------------------------------------------------- templates

const engine::Template& VisitorTemplate(engine::TemplateLibrary& lib, int stage) {
  const StageDesign& d = Designs()[static_cast<std::size_t>(stage)];
  // The path runs in the spawn point's frame.
  std::vector<Vector3> local;
  for (const Vector3& p : d.path) local.push_back(p - d.path.front());
  auto tmpl = std::make_shared<engine::Template>(
      "PlayerLv" + std::to_string(stage + 1), [stage, local](GameObject& root) {
        Scene& s = root.scene();
        WalkPath(root, local);
        GameObject& player = Empty(s, "Player", root);
        PlayerWaterPark* behaviour = nullptr;
        AddVisitorBehaviour(player, stage, behaviour);
        AddBodyCollider(player);
        behaviour->animator = &Person(s, player, ShirtColor(stage));
        behaviour->particleSystem = &Effect(s, "Splash", player, {0, 0.2f, 0},
                                            Color::FromBytes(200, 240, 255), 0.8f, false);
        GameObject& speed = Empty(s, "PlayerSpeedSystem", player);
        Effect(s, "Trail", speed, {0, 0.5f, -0.3f}, Color::FromBytes(255, 255, 255), 1, true, true);
        behaviour->PlayerSpeedSystem = &speed;
        behaviour->QueuePlayerInSystem = &Effect(s, "Reveal", player, {0, 1.0f, 0},
                                                 Color::FromBytes(255, 240, 120), 0.6f, false);
      });
  return lib.Add("Park/PlayerLv" + std::to_string(stage + 1), std::move(tmpl));
}

// The replacement figure after a fall climbs out of the pool and walks to the stage's exit.
const engine::Template& DeathTemplate(engine::TemplateLibrary& lib, int stage) {
  const StageDesign& d = Designs()[static_cast<std::size_t>(stage)];
  Vector3 start = d.path[static_cast<std::size_t>(d.deathAt)];
  start.y = 0;
  Vector3 exit = d.path.back();
  std::vector<Vector3> local = {{0, 0, 0}, {exit.x - start.x - 1, 0, 0}, exit - start};
  auto tmpl = std::make_shared<engine::Template>(
      "DeathPlayerLv" + std::to_string(stage + 1), [stage, local](GameObject& root) {
        Scene& s = root.scene();
        WalkPath(root, local);
        GameObject& figure = Empty(s, "Figure", root);
        AddDeathBehaviour(figure, stage);
        AddBodyCollider(figure);
        Person(s, figure, Color::FromBytes(90, 200, 255));
      });
  return lib.Add("Park/DeathPlayerLv" + std::to_string(stage + 1), std::move(tmpl));
}

// Side-queue visitors walk from the park gate toward the ticket booth and stand in line.
const engine::Template& SideQueueTemplate(engine::TemplateLibrary& lib, bool left, int index) {
  static const Color shirts[] = {Color::FromBytes(255, 160, 60), Color::FromBytes(120, 220, 255),
                                 Color::FromBytes(255, 120, 160), Color::FromBytes(180, 255, 120)};
  float side = left ? -1.0f : 1.0f;
  std::vector<Vector3> path = {{0, 0, 0}, {side * 0.5f, 0, 6}, {side * 0.5f, 0, 14}};
  std::string name = std::string(left ? "QueueLeft" : "QueueRight") + std::to_string(index);
  auto tmpl = std::make_shared<engine::Template>(name, [path, index](GameObject& root) {
    Scene& s = root.scene();
    WalkPath(root, path).speed = 4.0f;
    Person(s, root, shirts[index]);
    root.AddComponent<engine::SphereCollider>(0.3f);
    root.AddComponent<engine::Rigidbody>()->isKinematic = true;
  });
  return lib.Add("Park/" + name, std::move(tmpl));
}

// ---------------------------------------------------------------- a stage

struct StageParts {
  GameObject* root;
  GameObject* spawn;
  GameObject* deathPoint;
};

void BuildRideLook(Scene& s, GameObject& build, const StageDesign& d, int stage, LVController& lv) {
  // The pool the riders splash into.
  Shape(s, "PoolEdge", build, PrimitiveType::Cube, {1.5f, 0.05f, 6}, {9, 0.3f, 6}, kPoolEdge);
  SetSurface(
      Shape(s, "Pool", build, PrimitiveType::Cube, {1.5f, 0.12f, 6}, {8.2f, 0.3f, 5.2f}, kWater),
      engine::Surface::Water);
  // The tower and the ride's body.
  Shape(s, "Tower", build, PrimitiveType::Cylinder, {0, 2.5f, 0.5f}, {1.6f, 2.5f, 1.6f}, d.color);
  GameObject& frame = Empty(s, std::string("Frame") + d.rideName, build, {0, 3.5f, 2.5f});
  auto* frameAnim = frame.AddComponent<engine::Animator>();
  frameAnim->AddState({"cube", 0.5f, false, "", {}});
  lv.FrameAnima = frameAnim;
  lv.FrameStrategy = &frame;
  switch (stage) {
    case 0:
    case 5: {
      // A wheel (stage 1) or a bowl (stage 6) that spins; its seat passes the ride-start zone.
      auto* rot = frame.AddComponent<Rotation>();
      rot->AType = RotationType::y;
      rot->speed = stage == 0 ? 1.0f : 2.0f;
      Shape(s, "Hub", frame, PrimitiveType::Cylinder, {0, 0, 0}, {1.2f, 0.4f, 1.2f}, kPoolEdge);
      for (int arm = 0; arm < 4; ++arm) {
        GameObject& a = Empty(s, "Arm" + std::to_string(arm), frame);
        a.transform().SetLocalEulerAngles({0, 90.0f * static_cast<float>(arm), 0});
        Shape(s, "Beam", a, PrimitiveType::Cube, {0, 0, 2.5f}, {0.3f, 0.3f, 5}, d.color);
        // Each cabin is a seat: it starts the waiting rider as it sweeps past the entrance.
        GameObject& seat = Shape(s, "Cabin", a, PrimitiveType::Sphere, {0, -0.6f, 5},
                                 {1.2f, 1.0f, 1.2f}, Color::FromBytes(255, 255, 255));
        seat.tag = "Seat";
        seat.AddComponent<engine::SphereCollider>(0.5f);
        seat.AddComponent<engine::Rigidbody>()->isKinematic = true;
      }
      break;
    }
    case 3: {
      // The raft floats back and forth across the pool.
      GameObject& raft = Empty(s, "Raft", build, {0, 0.35f, 0.5f});
      raft.tag = "Raft";
      Shape(s, "Deck", raft, PrimitiveType::Cube, {0, 0, 0}, {1.6f, 0.25f, 1.2f},
            Color::FromBytes(190, 130, 70));
      raft.AddComponent<engine::BoxCollider>(Vector3(1.6f, 0.6f, 1.2f));
      raft.AddComponent<engine::Rigidbody>()->isKinematic = true;
      auto& p = WalkPath(
          raft, {{0, 0.35f, 0.5f}, {3, 0.35f, 5}, {0, 0.35f, 8}, {-2, 0.35f, 4}, {0, 0.35f, 0.5f}});
      p.speed = 2.0f;
      p.loops = -1;
      Shape(s, "Waves", frame, PrimitiveType::Cube, {0, -3.3f, 2}, {6, 0.1f, 3},
            Color::FromBytes(120, 210, 255));
      break;
    }
    case 4: {
      // The zip line's hook runs down the cable and back up.
      Shape(s, "Cable", build, PrimitiveType::Cube, {0, 3.2f, 4}, {0.08f, 0.08f, 9},
            Color::FromBytes(60, 60, 60));
      GameObject& hook = Empty(s, "Hook", build, {0, 5, 1});
      hook.tag = "Hook";
      Shape(s, "Grip", hook, PrimitiveType::Sphere, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, d.color);
      hook.AddComponent<engine::SphereCollider>(0.4f);
      hook.AddComponent<engine::Rigidbody>()->isKinematic = true;
      auto& p = WalkPath(hook, {{0, 5, 1}, {0, 1.5f, 8}, {0, 5, 1}});
      p.speed = 2.5f;
      p.loops = -1;
      break;
    }
    default:
      // The slides: a chute from the top of the tower into the pool.
      Shape(s, "Chute", frame, PrimitiveType::Cube, {0, 0, 1.5f}, {1.0f, 0.2f, 5}, d.color);
      break;
  }
}

void BuildUnbuiltLook(Scene& s, GameObject& unbuild) {
  Shape(s, "Lot", unbuild, PrimitiveType::Cube, {1.5f, 0.05f, 3}, {11, 0.1f, 12}, kSite);
  for (int i = 0; i < 4; ++i) {
    float x = -3.0f + 3.0f * static_cast<float>(i);
    Shape(s, "Cone" + std::to_string(i), unbuild, PrimitiveType::Cone, {x, 0.5f, -2.5f},
          {0.5f, 1.0f, 0.5f}, kCone);
  }
  Shape(s, "Crane", unbuild, PrimitiveType::Cube, {4, 3, 6}, {0.4f, 6, 0.4f},
        Color::FromBytes(255, 200, 0));
  Shape(s, "Jib", unbuild, PrimitiveType::Cube, {2.5f, 6, 6}, {4, 0.3f, 0.3f},
        Color::FromBytes(255, 200, 0));
  Shape(s, "Bricks", unbuild, PrimitiveType::Cube, {-1, 0.5f, 5}, {2, 1, 1.5f},
        Color::FromBytes(190, 90, 70));
}

StageParts BuildStage(Scene& s, GameObject& park, int stage, bool alwaysBuilt) {
  const StageDesign& d = Designs()[static_cast<std::size_t>(stage)];
  const int layer = engine::LayerMask::Define(StageLayerName(stage).c_str());
  GameObject& root =
      Empty(s, "LV" + std::to_string(stage + 1), park, {StageX(stage), kGroundY, kStageZ});
  auto* lv = root.AddComponent<LVController>();
  lv->LV = static_cast<LV>(stage);
  lv->LVState = alwaysBuilt ? LVState::Default : LVState::UnBuild;

  GameObject& build = Empty(s, "Build", root);
  BuildRideLook(s, build, d, stage, *lv);
  GameObject& unbuild = Empty(s, "Unbuild", root);
  BuildUnbuiltLook(s, unbuild);

  // The paved walk, for the eye.
  Shape(s, "Walk", root, PrimitiveType::Cube, {-1.75f, 0.02f, -7}, {5.1f, 0.05f, 1.6f}, kPath);
  Shape(s, "WalkUp", root, PrimitiveType::Cube, {0, 0.02f, -5}, {1.6f, 0.05f, 4}, kPath);

  // The flag of an unlocked, unbuilt stage.
  GameObject& flag = Empty(s, "Flag", root, {-3, 0, -4});
  Shape(s, "Pole", flag, PrimitiveType::Cylinder, {0, 2, 0}, {0.15f, 2, 0.15f}, kPoolEdge);
  SetSurface(
      Shape(s, "Cloth", flag, PrimitiveType::Cube, {0.7f, 3.5f, 0}, {1.4f, 0.9f, 0.05f}, kFlag),
      engine::Surface::Cloth);
  flag.SetActive(false);
  lv->LvStateFlag = &flag;

  lv->SmokeEffects =
      &Effect(s, "Smoke", root, {1, 1, 3}, Color::FromBytes(230, 230, 230), 1.5f, false);
  lv->SmokeEffects->main.style = engine::ParticleStyle::Smoke;
  lv->SpeedEffects =
      &Effect(s, "SpeedEffects", root, {0, 4, 1}, Color::FromBytes(255, 255, 150), 0.5f, false);
  GameObject& fireworks = Empty(s, "Fireworks", root, {1, 8, 3});
  auto& burst =
      Effect(s, "Burst", fireworks, {0, 0, 0}, Color::FromBytes(255, 220, 80), 2, false, true);
  burst.main.startSize = 1.0f;
  burst.main.style = engine::ParticleStyle::Firework;
  fireworks.SetActive(false);
  lv->FireworksEffects = &fireworks;

  // What a tap on the stage hits: the stage root itself, which the tap asks for its
  // LVController. Tall and deep enough to hold the ride, its zones and the front walk, so a ray
  // aimed anywhere at the stage meets this box before a zone, a seat or a visitor inside it.
  root.tag = "WaterPake";
  root.AddComponent<engine::BoxCollider>(Vector3(13, 9, 18), Vector3(1.5f, 4.5f, 1));

  // The path zones, on the stage's own layer.
  GameObject& zones = Empty(s, "Zones", root);
  const auto& p = d.path;
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {
    // Turn toward the next leg at every corner.
    GameObject& veer = Zone(s, "Veer", zones, layer, p[i], {0.6f, 2.0f, 0.6f});
    Vector3 dir = p[i + 1] - p[i];
    dir.y = 0;
    if (glm::length(dir) > 0.01f) veer.transform().SetRotation(engine::math::LookRotation(dir));
  }
  Zone(s, "Queue", zones, layer, p[static_cast<std::size_t>(d.queueAt)]);
  Zone(s, "Jump", zones, layer, p[static_cast<std::size_t>(d.jumpAt)]);
  Zone(s, "DeathTrigger", zones, layer, p[static_cast<std::size_t>(d.deathAt)]);
  Zone(s, "EndGame", zones, layer, p[static_cast<std::size_t>(d.endAt)]);
  Zone(s, "Destroy", zones, layer, p.back());

  if (d.rideStartTag) {
    // The ride-start zone at the entrance: the rider goes when the ride's object comes by.
    Vector3 at = stage == 0 || stage == 5 ? Vector3(0, 3.5f - 0.6f - 0.8f, 2.5f - 5.0f)
                 : stage == 3             ? Vector3(0, 0.35f, 0.5f)
                                          : Vector3(0, 5, 1);
    GameObject& start = Zone(s, "RideStart", zones, layer, at, {1.6f, 1.6f, 1.6f});
    start.tag = "Untagged";
    auto* events = start.AddComponent<SendPayerEvents>();
    events->lvWaterPark = static_cast<LvWaterPark>(stage);
    events->Tags = d.rideStartTag;
    events->particleSystem = {
        &Effect(s, "Spray", start, {0, 0, 0}, Color::FromBytes(180, 230, 255), 0.5f, false),
        &Effect(s, "Splash", start, {0, 0, 0}, Color::FromBytes(200, 240, 255), 0.8f, false)};
  }

  GameObject& spawn = Empty(s, "SpawnPoint", root, p.front());
  Vector3 deathAt = p[static_cast<std::size_t>(d.deathAt)];
  GameObject& deathPoint = Empty(s, "DeathPoint", root, {deathAt.x, 0, deathAt.z});
  return {&root, &spawn, &deathPoint};
}

// The park tram circles the gate plaza and pays each time it passes its stop.
void BuildTram(Scene& s, GameObject& park) {
  GameObject& plaza = Empty(s, "TramLoop", park, {-56, kGroundY, 80});
  GameObject& tram = Empty(s, "Tram", plaza);
  tram.tag = "Car";
  Shape(s, "Car", tram, PrimitiveType::Cube, {0, 0.7f, 0}, {1.4f, 1.2f, 2.6f},
        Color::FromBytes(255, 230, 60));
  tram.AddComponent<engine::BoxCollider>(Vector3(1.4f, 1.2f, 2.6f), Vector3(0, 0.7f, 0));
  tram.AddComponent<engine::Rigidbody>()->isKinematic = true;
  auto& loop = WalkPath(tram, {{-6, 0, 0}, {0, 0, -3}, {6, 0, 0}, {0, 0, 3}});
  loop.options.closed = true;
  loop.options.orientToPath = true;
  loop.speed = 4;
  loop.loops = -1;
  GameObject& stop = Empty(s, "TramStop", plaza, {0, 0, -3});
  stop.AddComponent<engine::BoxCollider>(Vector3(0.6f, 2, 0.6f), Vector3(0, 1, 0));
  stop.AddComponent<EndPoint>();
  Shape(s, "Sign", stop, PrimitiveType::Cylinder, {0, 1, -1.8f}, {0.2f, 1, 0.2f},
        Color::FromBytes(60, 60, 60));
}

void BuildSideQueues(Scene& s, GameObject& park, PlayerManager& pm, engine::TemplateLibrary& lib) {
  GameObject& root = Empty(s, "QueueRoot", park, {-78, kGroundY, 80});
  pm.QueueRoot = &root;
  for (int i = 0; i < 4; ++i) {
    pm.QueuePlayerLeft.push_back(&SideQueueTemplate(lib, true, i));
    pm.QueuePlayerRight.push_back(&SideQueueTemplate(lib, false, i));
  }
  // The ticket booth: the end of both lines.
  Shape(s, "Booth", root, PrimitiveType::Cube, {0, 1.2f, 15.5f}, {3, 2.4f, 1.5f},
        Color::FromBytes(255, 120, 80));
  GameObject& left = Empty(s, "LineEndLeft", root, {-0.5f, 0, 14});
  left.AddComponent<engine::BoxCollider>(Vector3(0.6f, 2, 0.6f), Vector3(0, 1, 0))->isTrigger =
      true;
  left.AddComponent<QueuePlayerLeft>();
  GameObject& right = Empty(s, "LineEndRight", root, {0.5f, 0, 14});
  right.AddComponent<engine::BoxCollider>(Vector3(0.6f, 2, 0.6f), Vector3(0, 1, 0))->isTrigger =
      true;
  right.AddComponent<QueuePlayerRight>();
}

// The touch effect rides along a few metres in front of the camera: wherever the finger is, its
// ray crosses the effect's depth ahead of the lens, so the effect never sinks into the ground.
// Until the first touch it rests where the hand hint points, at the ride of stage 1.
void BuildTouchEffect(Scene& s, GameObject& park, GameObject& cam, engine::Camera& camera) {
  GameObject& touch = Empty(s, "TouchEffect", cam, {0, 1.8f, 6});
  auto& sparkle =
      Effect(s, "Sparkle", touch, {0, 0, 0}, Color::FromBytes(255, 250, 190), 0.6f, true, true);
  sparkle.main.startLifetime = 0.6f;
  sparkle.main.startSpeed = 1.0f;
  sparkle.main.startSize = 0.12f;
  sparkle.main.maxParticles = 12;
  auto* follow = touch.AddComponent<FollowCameraEffects>();
  follow->uiCamera = &camera;
  follow->particleSystes = &sparkle;

  // A hand in front of stage 1's ride, its finger pointing down at the ride: tap it.
  GameObject& hand = Empty(s, "Hand", park, {kFirstStageX + 3.5f, kGroundY + 4.5f, kStageZ - 3});
  const Color skin = Color::FromBytes(255, 214, 170);
  Shape(s, "Palm", hand, PrimitiveType::Sphere, {0, 2.2f, 0}, {1.8f, 1.6f, 1.0f}, skin);
  Shape(s, "Finger", hand, PrimitiveType::Capsule, {0, 0.8f, 0}, {0.5f, 0.9f, 0.5f}, skin);
  Shape(s, "Cuff", hand, PrimitiveType::Cylinder, {0, 3.3f, 0}, {1.4f, 0.4f, 1.4f}, kPoolEdge);
  follow->hand = &hand;
}

// A marked route along the front of the first stages: a smooth line through four points and a
// marker that runs along it once.
void BuildMarkerPath(Scene& s, GameObject& park) {
  GameObject& route = Empty(s, "MarkerPath", park);
  auto* line = route.AddComponent<engine::LineRenderer>();
  line->SetWidth(0.35f);
  line->startColor = Color::FromBytes(255, 120, 60);
  line->endColor = Color::FromBytes(255, 220, 60);
  auto* curve = route.AddComponent<DrawBesizerLine>();
  const float y = kGroundY + 0.06f;
  const Vector3 points[] = {{-74, y, 84.6f}, {-62, y, 83.6f}, {-50, y, 84.6f}, {-38, y, 83.6f}};
  for (int i = 0; i < 4; ++i) {
    curve->basePoint.push_back(&Empty(s, "Point" + std::to_string(i), route, points[i]));
  }
  // The route sits at the origin: the marker takes the samples' world positions as its own.
  GameObject& marker = Shape(s, "Marker", route, PrimitiveType::Sphere, points[0],
                             {0.8f, 0.8f, 0.8f}, Color::FromBytes(255, 255, 255));
  curve->sphere = &marker.transform();
}

void BuildGroundAndCamera(Scene& s, GameObject& park) {
  // The land itself is each world's own (the world roots); the lake is the park's.
  SetSurface(Shape(s, "Lake", park, PrimitiveType::Cube, {-25, kGroundY - 0.2f, 118},
                   {170, 0.5f, 16}, kWater),
             engine::Surface::Water);
  GameObject& cam = Empty(s, "Main Camera", park, kCameraPivot);
  cam.tag = "MainCamera";
  cam.transform().SetEulerAngles({kCameraPitch, 0, 0});
  auto* camera = cam.AddComponent<engine::Camera>();
  camera->fieldOfView = kCameraFov;
  GameObject& pivot = Empty(s, "CameraPivot", park, kCameraPivot);
  // The park root sits at the origin, so the pivot's local and world positions agree, as the
  // camera's pan expects.
  cam.AddComponent<CameraController>()->target = &pivot.transform();
  BuildTouchEffect(s, park, cam, *camera);
  BuildMarkerPath(s, park);
}

}  // namespace

GameObject& BuildPark(Scene& s, engine::TemplateLibrary& templates) {
  GameObject& park = s.CreateObject("WaterPark");
  BuildGroundAndCamera(s, park);

  GameObject& stages = Empty(s, "Stages", park);
  auto* world = stages.AddComponent<WaterParkWordManager>();
  GameObject& hud = Empty(s, "HUD", park);
  world->HUDRoot = hud.AddComponent<engine::HudText>();

  GameObject& managerObj = Empty(s, "PlayerManager", park);
  auto* pm = managerObj.AddComponent<PlayerManager>();
  for (int stage = 0; stage < 6; ++stage) {
    StageParts parts = BuildStage(s, stages, stage, stage == 0);
    pm->PointRoot.push_back({static_cast<LV>(stage), parts.spawn, parts.deathPoint});
    pm->Player.push_back({static_cast<LV>(stage), {&VisitorTemplate(templates, stage)}});
    pm->DeathPlayerPools.push_back(&DeathTemplate(templates, stage));
  }
  BuildSideQueues(s, park, *pm, templates);
  BuildTram(s, park);
  return park;
}

}  // namespace scene
