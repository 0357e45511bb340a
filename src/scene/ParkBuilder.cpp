// The park layout. Every position is in metres in the stage's own frame unless said otherwise;
// the stage frame sits on the ground with +z pointing away from the camera.
#include "scene/ParkBuilder.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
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
#include "game/waterpark/ParkStage.h"
#include "game/waterpark/PlayerDeathController_LV.h"
#include "game/waterpark/PlayerManager.h"
#include "game/waterpark/PlayerWaterPark_LV.h"
#include "game/waterpark/QueuePlayerLeft.h"
#include "game/waterpark/QueuePlayerRight.h"
#include "game/waterpark/SendPayerEvents.h"
#include "game/waterpark/WaterParkWordManager.h"
#include "scene/EffectLooks.h"
#include "scene/SceneShapes.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Scene;
using engine::Vector3;

// ---------------------------------------------------------------- layout constants

constexpr float kGroundY = -40.0f;      // the park's ground, well below the camera
constexpr float kStageZ = 87.0f;        // stage centres, in front of the camera's pan band
constexpr float kFirstStageX = -64.0f;  // stage 1, where the camera starts
constexpr float kStageSpacing = 16.0f;  // stages 1 .. 6 in a row along +x
constexpr float kWalkSpeed = 4.5f;      // visitors, metres per second
constexpr float kZoneSize = 1.2f;       // edge of a path zone
const Vector3 kCameraPivot{-64.2f, -16.2f, 63.4f};
constexpr float kCameraPitch = 50.0f;  // degrees down
constexpr float kCameraFov = 58.0f;

const Color kPath = Color::FromBytes(238, 214, 170);
const Color kWater = Color::FromBytes(40, 170, 235);
const Color kPoolEdge = Color::FromBytes(245, 245, 240);
const Color kSite = Color::FromBytes(200, 160, 110);
const Color kCone = Color::FromBytes(255, 140, 30);
const Color kFlag = Color::FromBytes(255, 60, 60);

// The stage's lot: what its construction site covers.
const Vector3 kLotCentre{1.5f, 0, 3};
constexpr float kLotWidth = 11.0f;  // along x
constexpr float kLotDepth = 12.0f;  // along z
// The ride's entrance at the front of the lot, where the queue ends.
const Vector3 kEntrance{0, 0, -3};
// What a tap on the stage hits: the lot and the zones at its entrance, as high as the tallest
// ride (stage 2's slide tower with a rider on top).
const float kTapFront = kEntrance.z - kZoneSize * 0.5f;
const float kTapBack = kLotCentre.z + kLotDepth * 0.5f;
constexpr float kTapHeight = 9.0f;

// The rides. A wheel (stage 1's wheel, stage 6's bowl) spins its frame about the tower; a cabin
// at the end of each arm is a seat. The raft floats round the pool; the zip line's hook runs
// down the cable and back.
enum class RideKind { Wheel, Slide, Raft, ZipLine };
const Vector3 kFrameAt{0, 3.5f, 2.5f};  // the ride frame, above the tower
constexpr float kArmLength = 5.0f;      // a wheel's seats sit at the ends of its arms ...
constexpr float kSeatDrop = 0.6f;       // ... hanging this far below them
const Vector3 kRaftStart{0, 0.35f, 0.5f};
const Vector3 kHookStart{0, 5, 1};
constexpr float kRideStartSize = 1.6f;

// What a ride's riders wait for at the entrance: the tag of the ride's moving part, and where
// the ride-start zone stands for it to pass through. Slides have none: the ride starts at
// admission.
struct RideStart {
  const char* tag;
  Vector3 at;
};
const RideStart* RideStartOf(RideKind kind) {
  // The seat of the arm that points back at the entrance, the zone's base below its centre.
  static const RideStart seat{
      "Seat", kFrameAt + Vector3(0, -kSeatDrop - kRideStartSize * 0.5f, -kArmLength)};
  static const RideStart raft{"Raft", kRaftStart};
  static const RideStart hook{"Hook", kHookStart};
  switch (kind) {
    case RideKind::Wheel:
      return &seat;
    case RideKind::Raft:
      return &raft;
    case RideKind::ZipLine:
      return &hook;
    case RideKind::Slide:
      break;
  }
  return nullptr;
}

// How each stage looks and where its visitors go. The rules' differences between the stages
// (timings, boosts) are in ParkStage; these are the scene's.
struct StageDesign {
  const char* rideName;
  RideKind ride;
  Color color;  // the ride's
  Color shirt;  // its visitors'
  // The visitor's walk in the stage frame: spawn point first. Zones sit on these points.
  std::vector<Vector3> path;
  int queueAt, jumpAt;  // indices into path; the last point is "Destroy"
  // The fall chance, as a place along the path: 4.5 is halfway from point 4 to point 5.
  float deathAt;
  int endAt;
};

// The approach is the same everywhere: from the spawn point at the front left, along the front
// path, then up to the ride's entrance at (0, 0, -3), where the queue forms behind the first.
// Short on purpose: a new wave reaches the ride in about a second and a half.
std::vector<Vector3> WithApproach(std::vector<Vector3> ride) {
  std::vector<Vector3> p = {{-3.5f, 0, -7}, {0, 0, -7}, kEntrance};
  p.insert(p.end(), ride.begin(), ride.end());
  return p;
}

// A fall is decided well ahead of the end of the ride: the drop comes a fixed time after the
// decision (0.4 s in most stages), and a rider must not reach "EndGame" first, at the 1.5 ×
// pace of a tap burst or the speed reward, at any frame rate. That is more than 3 m of path from
// the fall chance to the end of the ride in every stage.
const std::array<StageDesign, 6>& Designs() {
  static const std::array<StageDesign, 6> designs = {{
      // 1: the spinning wheel slide: up the tower, a hop into the flume, over the pool. The fall
      // chance comes halfway down the flume from the hop, more than 5 m before the end.
      {"Wheel", RideKind::Wheel, Color::FromBytes(255, 90, 90), Color::FromBytes(255, 80, 80),
       WithApproach({{0, 3, -0.5f},
                     {0, 3, 0.5f},
                     {1.5f, 1, 3},
                     {2, 0.3f, 4.5f},
                     {3.5f, 0, 5.5f},
                     {7, 0, 5.5f}}),
       2, 4, 4.5f, 7},
      // 2: the tall slide: straight down the chute.
      {"TallSlide", RideKind::Slide, Color::FromBytes(255, 200, 40), Color::FromBytes(255, 190, 0),
       WithApproach({{0, 6, 1}, {0, 6, 2}, {0, 2, 5}, {0, 0.3f, 7}, {3, 0, 8}, {8, 0, 8}}), 2, 4, 6,
       7},
      // 3: the spiral slide: round and round the tower.
      {"Spiral", RideKind::Slide, Color::FromBytes(160, 90, 255), Color::FromBytes(150, 80, 255),
       WithApproach({{0, 5, 1},
                     {2, 4, 3},
                     {0, 3, 5},
                     {-2, 2, 3},
                     {0, 1, 1},
                     {1, 0.3f, 5},
                     {4, 0, 7},
                     {8, 0, 7}}),
       2, 3, 8, 9},
      // 4: the raft ride: wait for the raft, float across the wave pool.
      {"Raft", RideKind::Raft, Color::FromBytes(60, 200, 120), Color::FromBytes(40, 190, 110),
       WithApproach({{0, 0.3f, 0}, {0, 0.3f, 1}, {2, 0.3f, 4}, {0, 0.3f, 6}, {3, 0, 8}, {8, 0, 8}}),
       2, 4, 6, 7},
      // 5: the zip line: hook on, fly over the pool.
      {"ZipLine", RideKind::ZipLine, Color::FromBytes(255, 120, 200),
       Color::FromBytes(255, 100, 190),
       WithApproach({{0, 5, 0}, {0, 5, 1}, {0, 3, 4}, {0, 1, 7}, {3, 0, 8}, {8, 0, 8}}), 2, 4, 6,
       7},
      // 6: the big bowl: whirl around the spinning bowl and drop out.
      {"Bowl", RideKind::Wheel, Color::FromBytes(70, 130, 255), Color::FromBytes(50, 120, 255),
       WithApproach(
           {{0, 3, 0}, {0, 3, 1}, {2, 2, 3}, {0, 1, 5}, {-1, 0.3f, 6}, {3, 0, 8}, {8, 0, 8}}),
       2, 4, 7, 8},
  }};
  return designs;
}

const StageDesign& Design(int stage) {
  return Designs()[static_cast<std::size_t>(stage)];
}

float StageX(int stage) {
  return kFirstStageX + kStageSpacing * static_cast<float>(stage);
}

// The point `at` of a path counted in points: 4.5 is halfway from point 4 to point 5.
Vector3 PathPoint(const std::vector<Vector3>& path, float at) {
  const auto i = static_cast<std::size_t>(std::floor(at));
  const float f = at - static_cast<float>(i);
  if (f <= 0 || i + 1 >= path.size()) return path[i];
  return path[i] + (path[i + 1] - path[i]) * f;
}
Vector3 PathPoint(const std::vector<Vector3>& path, int at) {
  return path[static_cast<std::size_t>(at)];
}

// Where a fallen visitor's replacement figure climbs out: on the ground below the fall chance.
Vector3 FallSpot(const StageDesign& d) {
  Vector3 at = PathPoint(d.path, d.deathAt);
  at.y = 0;
  return at;
}

// ---------------------------------------------------------------- small builders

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

// Whether an effect plays once or over and over, and whether it starts by itself.
enum class Repeat { Once, Loop };
enum class Starts { WhenPlayed, AtOnce };

engine::ParticleSystem& Effect(Scene& s, const std::string& name, GameObject& parent, Vector3 at,
                               Color color, float duration, Repeat repeat,
                               Starts starts = Starts::WhenPlayed) {
  GameObject& g = Empty(s, name, parent, at);
  auto* ps = g.AddComponent<engine::ParticleSystem>();
  ps->main.duration = duration;
  ps->main.loop = repeat == Repeat::Loop;
  ps->main.playOnAwake = starts == Starts::AtOnce;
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

void AddBodyCollider(GameObject& g) {
  g.AddComponent<engine::BoxCollider>(Vector3(0.5f, 1.6f, 0.5f), Vector3(0, 0.8f, 0));
  g.AddComponent<engine::Rigidbody>()->isKinematic = true;
}

// ---------------------------------------------------------------- templates

const engine::Template& VisitorTemplate(engine::TemplateLibrary& lib, int stage) {
  const StageDesign& d = Design(stage);
  // The path runs in the spawn point's frame.
  std::vector<Vector3> local;
  for (const Vector3& p : d.path) local.push_back(p - d.path.front());
  const Color shirt = d.shirt;
  auto tmpl = std::make_shared<engine::Template>(
      "PlayerLv" + std::to_string(stage + 1), [stage, local, shirt](GameObject& root) {
        Scene& s = root.scene();
        WalkPath(root, local);
        GameObject& player = Empty(s, "Player", root);
        PlayerWaterPark* behaviour = AddPlayerWaterPark(player, stage);
        AddBodyCollider(player);
        behaviour->animator = &Person(s, player, shirt);
        // The fall's splash: a big spray of white water and its sound.
        engine::ParticleSystem& splash = Effect(
            s, "Splash", player, {0, 0.2f, 0}, Color::FromBytes(215, 245, 255), 0.8f, Repeat::Once);
        splash.main.startSize = 0.75f;
        splash.main.startSpeed = 7;
        splash.main.startLifetime = 1.1f;
        splash.main.maxParticles = 90;
        splash.main.style = engine::ParticleStyle::Splash;
        SoundWithEffect(splash.gameObject(), splash, clips::kSplash, 0.7f);
        behaviour->particleSystem = &splash;
        // The speed trail is built switched off: a visitor made at the spawn point would
        // otherwise puff it there for the frame before it starts and switches it off itself.
        GameObject& speed = Empty(s, "PlayerSpeedSystem", player);
        Effect(s, "Trail", speed, {0, 0.5f, -0.3f}, Color::FromBytes(255, 255, 255), 1,
               Repeat::Loop, Starts::AtOnce);
        speed.SetActive(false);
        behaviour->PlayerSpeedSystem = &speed;
        behaviour->QueuePlayerInSystem = &Effect(
            s, "Reveal", player, {0, 1.0f, 0}, Color::FromBytes(255, 240, 120), 0.6f, Repeat::Once);
      });
  return lib.Add("Park/PlayerLv" + std::to_string(stage + 1), std::move(tmpl));
}

// The replacement figure after a fall climbs out of the pool and walks to the stage's exit.
const engine::Template& DeathTemplate(engine::TemplateLibrary& lib, int stage) {
  const StageDesign& d = Design(stage);
  const Vector3 start = FallSpot(d);
  const Vector3 exit = d.path.back();
  std::vector<Vector3> local = {{0, 0, 0}, {exit.x - start.x - 1, 0, 0}, exit - start};
  auto tmpl = std::make_shared<engine::Template>(
      "DeathPlayerLv" + std::to_string(stage + 1), [stage, local](GameObject& root) {
        Scene& s = root.scene();
        WalkPath(root, local);
        GameObject& figure = Empty(s, "Figure", root);
        AddPlayerDeathController(figure, stage);
        AddBodyCollider(figure);
        Person(s, figure, Color::FromBytes(90, 200, 255));
      });
  return lib.Add("Park/DeathPlayerLv" + std::to_string(stage + 1), std::move(tmpl));
}

// Side-queue visitors walk from the park gate toward the ticket booth and stand in line.
enum class QueueSide { Left, Right };

const engine::Template& SideQueueTemplate(engine::TemplateLibrary& lib, QueueSide side, int index) {
  static const Color shirts[] = {Color::FromBytes(255, 160, 60), Color::FromBytes(120, 220, 255),
                                 Color::FromBytes(255, 120, 160), Color::FromBytes(180, 255, 120)};
  const bool left = side == QueueSide::Left;
  const float x = left ? -0.5f : 0.5f;
  std::vector<Vector3> path = {{0, 0, 0}, {x, 0, 6}, {x, 0, 14}};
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

// A moving part of a ride that sends the waiting rider off as it comes by.
void MakeRideMover(GameObject& mover, const char* tag) {
  mover.tag = tag;
  mover.AddComponent<engine::Rigidbody>()->isKinematic = true;
}

// A ride part that travels along `waypoints` and back, forever; a still one waits at the
// second waypoint, away from the entrance.
void Shuttle(GameObject& mover, std::vector<Vector3> waypoints, float speed, RideMotion motion) {
  auto& p = WalkPath(mover, waypoints);
  p.speed = speed;
  p.loops = -1;
  if (motion == RideMotion::Still) {
    p.autoPlay = false;
    mover.transform().SetLocalPosition(waypoints[1]);
  }
}

void BuildRideLook(Scene& s, GameObject& build, const StageDesign& d, int stage, LVController& lv,
                   RideMotion motion) {
  // The pool the riders splash into.
  Shape(s, "PoolEdge", build, PrimitiveType::Cube, {1.5f, 0.05f, 6}, {9, 0.3f, 6}, kPoolEdge);
  SetSurface(
      Shape(s, "Pool", build, PrimitiveType::Cube, {1.5f, 0.12f, 6}, {8.2f, 0.3f, 5.2f}, kWater),
      engine::Surface::Water);
  // The tower and the ride's body.
  WithLook(Shape(s, "Tower", build, PrimitiveType::Cylinder, {0, 2.5f, 0.5f}, {1.6f, 2.5f, 1.6f},
                 d.color),
           engine::MeshLook::Tower);
  GameObject& frame = Empty(s, std::string("Frame") + d.rideName, build, kFrameAt);
  auto* frameAnim = frame.AddComponent<engine::Animator>();
  frameAnim->AddState({"cube", 0.5f, false, "", {}});
  lv.FrameAnima = frameAnim;
  lv.FrameStrategy = &frame;
  switch (d.ride) {
    case RideKind::Wheel: {
      // The frame spins at the stage's resting speed, which its boosts raise.
      auto* rot = frame.AddComponent<Rotation>();
      rot->AType = RotationType::y;
      rot->speed = ParkStage::Of(stage).frameSpeedOff;
      if (motion == RideMotion::Still) {
        // Stopped with its arms off the entrance, so no seat rests in the ride-start zone.
        rot->SetEnabled(false);
        frame.transform().SetLocalEulerAngles({0, 45, 0});
      }
      if (d.ride == RideKind::Wheel && stage == ParkStage::kCount - 1) {
        // The big bowl spins above the pool.
        WithLook(
            Shape(s, "Hub", frame, PrimitiveType::Cylinder, {0, 0, 0}, {4.5f, 1.6f, 4.5f}, d.color),
            engine::MeshLook::Bowl);
      } else {
        Shape(s, "Hub", frame, PrimitiveType::Cylinder, {0, 0, 0}, {1.2f, 0.4f, 1.2f}, kPoolEdge);
      }
      for (int arm = 0; arm < 4; ++arm) {
        GameObject& a = Empty(s, "Arm" + std::to_string(arm), frame);
        a.transform().SetLocalEulerAngles({0, 90.0f * static_cast<float>(arm), 0});
        Shape(s, "Beam", a, PrimitiveType::Cube, {0, 0, kArmLength * 0.5f},
              {0.3f, 0.3f, kArmLength}, d.color);
        // Each cabin is a seat: it starts the waiting rider as it sweeps past the entrance.
        GameObject& seat = Shape(s, "Cabin", a, PrimitiveType::Sphere, {0, -kSeatDrop, kArmLength},
                                 {1.2f, 1.0f, 1.2f}, d.color);
        WithLook(seat, engine::MeshLook::Seat);
        seat.AddComponent<engine::SphereCollider>(0.5f);
        MakeRideMover(seat, RideStartOf(d.ride)->tag);
      }
      break;
    }
    case RideKind::Raft: {
      // The raft floats back and forth across the pool.
      GameObject& raft = Empty(s, "Raft", build, kRaftStart);
      WithLook(Shape(s, "Deck", raft, PrimitiveType::Cube, {0, 0, 0}, {2.0f, 0.5f, 2.0f},
                     Color::FromBytes(255, 170, 40)),
               engine::MeshLook::Raft);
      raft.AddComponent<engine::BoxCollider>(Vector3(1.6f, 0.6f, 1.2f));
      MakeRideMover(raft, RideStartOf(d.ride)->tag);
      Shuttle(raft, {kRaftStart, {3, 0.35f, 5}, {0, 0.35f, 8}, {-2, 0.35f, 4}, kRaftStart}, 2.0f,
              motion);
      Shape(s, "Waves", frame, PrimitiveType::Cube, {0, -3.3f, 2}, {6, 0.1f, 3},
            Color::FromBytes(120, 210, 255));
      break;
    }
    case RideKind::ZipLine: {
      // The zip line's hook runs down the cable and back up.
      Shape(s, "Cable", build, PrimitiveType::Cube, {0, 3.2f, 4}, {0.08f, 0.08f, 9},
            Color::FromBytes(60, 60, 60));
      GameObject& hook = Empty(s, "Hook", build, kHookStart);
      Shape(s, "Grip", hook, PrimitiveType::Sphere, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, d.color);
      hook.AddComponent<engine::SphereCollider>(0.4f);
      MakeRideMover(hook, RideStartOf(d.ride)->tag);
      Shuttle(hook, {kHookStart, {0, 1.5f, 8}, kHookStart}, 2.5f, motion);
      break;
    }
    case RideKind::Slide:
      if (stage == 2) {
        // The spiral: a tube winding down round the tower into the pool.
        WithLook(
            Shape(s, "Chute", frame, PrimitiveType::Cube, {0, -1.2f, -2}, {5, 4.6f, 5}, d.color),
            engine::MeshLook::Spiral);
      } else {
        // A tube from the top of the tower down into the pool.
        GameObject& chute = Shape(s, "Chute", frame, PrimitiveType::Cube, {0, -0.3f, 1.5f},
                                  {1.1f, 1.1f, 8.3f}, d.color);
        chute.transform().SetLocalEulerAngles({43, 0, 0});
        WithLook(chute, engine::MeshLook::Tube);
      }
      break;
  }
}

void BuildUnbuiltLook(Scene& s, GameObject& unbuild) {
  Shape(s, "Lot", unbuild, PrimitiveType::Cube, kLotCentre + Vector3(0, 0.05f, 0),
        {kLotWidth, 0.1f, kLotDepth}, kSite);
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

// The zones along the path, on the stage's own layer, and the ride-start zone where the ride has
// one. Returns the ride-start zone's component.
SendPayerEvents* BuildZones(Scene& s, GameObject& zones, const StageDesign& d, int stage) {
  const int layer = engine::LayerMask::Define(ParkStage::Of(stage).layer);
  const auto& p = d.path;
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {
    // Turn toward the next leg at every corner.
    GameObject& veer = Zone(s, "Veer", zones, layer, p[i], {0.6f, 2.0f, 0.6f});
    Vector3 dir = p[i + 1] - p[i];
    dir.y = 0;
    if (glm::length(dir) > 0.01f) veer.transform().SetRotation(engine::math::LookRotation(dir));
  }
  Zone(s, "Queue", zones, layer, PathPoint(p, d.queueAt));
  Zone(s, "Jump", zones, layer, PathPoint(p, d.jumpAt));
  Zone(s, "DeathTrigger", zones, layer, PathPoint(p, d.deathAt));
  Zone(s, "EndGame", zones, layer, PathPoint(p, d.endAt));
  Zone(s, "Destroy", zones, layer, p.back());

  const RideStart* rideStart = RideStartOf(d.ride);
  if (!rideStart) return nullptr;
  // The ride-start zone at the entrance: the rider goes when the ride's moving part comes by.
  GameObject& start = Zone(s, "RideStart", zones, layer, rideStart->at,
                           {kRideStartSize, kRideStartSize, kRideStartSize});
  start.tag = "Untagged";
  auto* events = start.AddComponent<SendPayerEvents>();
  events->lvWaterPark = static_cast<LvWaterPark>(stage);
  events->Tags = rideStart->tag;
  // Every seat that swings through the zone plays its splash: a few drops shaken off it that
  // fall at once, not a cloud left hanging at the entrance.
  engine::ParticleSystem* drops[2] = {
      &Effect(s, "Spray", start, {0, 0, 0}, Color::FromBytes(180, 230, 255), 0.5f, Repeat::Once),
      &Effect(s, "Splash", start, {0, 0, 0}, Color::FromBytes(200, 240, 255), 0.8f, Repeat::Once)};
  for (engine::ParticleSystem* fx : drops) {
    fx->main.style = engine::ParticleStyle::Splash;
    fx->main.maxParticles = 10;
    fx->main.startSpeed = 2.2f;
    fx->main.startSize = 0.16f;
    fx->main.startLifetime = 0.5f;
  }
  events->particleSystem = {drops[0], drops[1]};
  return events;
}

BuiltStage BuildStage(Scene& s, GameObject& park, int stage, const ParkOptions& options) {
  const StageDesign& d = Design(stage);
  GameObject& root =
      Empty(s, "LV" + std::to_string(stage + 1), park, {StageX(stage), kGroundY, kStageZ});
  auto* lv = root.AddComponent<LVController>();
  lv->LV = static_cast<LV>(stage);
  lv->LVState = options.editorStates[static_cast<std::size_t>(stage)];

  GameObject& build = Empty(s, "Build", root);
  BuildRideLook(s, build, d, stage, *lv, options.rides);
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

  // The build: a big puff of dust, then (two seconds on) a fireworks show over the new ride.
  lv->SmokeEffects =
      &Effect(s, "Smoke", root, {1, 1, 3}, Color::FromBytes(240, 236, 228), 1.5f, Repeat::Once);
  lv->SmokeEffects->main.style = engine::ParticleStyle::Smoke;
  lv->SmokeEffects->main.startSize = 2.6f;
  lv->SmokeEffects->main.startSpeed = 3.5f;
  lv->SmokeEffects->main.startLifetime = 1.8f;
  lv->SmokeEffects->main.maxParticles = 60;
  SoundWithEffect(lv->SmokeEffects->gameObject(), *lv->SmokeEffects, clips::kBurst);
  // A tapped stage bursts into golden stars with a pop (its sped-up replays stay quiet).
  lv->SpeedEffects = &Effect(s, "SpeedEffects", root, {0, 4, 1}, Color::FromBytes(255, 235, 120),
                             0.5f, Repeat::Once);
  lv->SpeedEffects->main.style = engine::ParticleStyle::Firework;
  lv->SpeedEffects->main.startSpeed = 6;
  lv->SpeedEffects->main.startLifetime = 0.8f;
  lv->SpeedEffects->main.startSize = 0.55f;
  lv->SpeedEffects->main.maxParticles = 60;
  SoundWithEffect(lv->SpeedEffects->gameObject(), *lv->SpeedEffects, clips::kBurst, 0.6f)
      .maxPlaybackSpeed = 1;
  lv->FireworksEffects = &BuildFireworks(s, root, {1, 4, 0});

  // What a tap on the stage hits: the stage root itself, which the tap asks for its
  // LVController. It covers the stage's own lot and the ride's entrance, and no more: the camera
  // looks at the row of stages from the side, and a ray to a stage passes over its neighbour's
  // front walk on the way there, where a box reaching out over the walk would catch it. In
  // front, it takes in the zones at the entrance, so a tap there meets the box first.
  root.tag = "WaterPake";
  root.AddComponent<engine::BoxCollider>(
      Vector3(kLotWidth, kTapHeight, kTapBack - kTapFront),
      Vector3(kLotCentre.x, kTapHeight * 0.5f, (kTapFront + kTapBack) * 0.5f));

  BuiltStage out;
  out.root = &root;
  out.controller = lv;
  if (options.zones == StageZones::OnThePath) {
    out.zones = &Empty(s, "Zones", root);
    out.rideStart = BuildZones(s, *out.zones, d, stage);
  }
  out.spawn = &Empty(s, "SpawnPoint", root, d.path.front());
  out.deathPoint = &Empty(s, "DeathPoint", root, FallSpot(d));
  return out;
}

// The tram waits at its stop before each lap, so it pays about once a minute. Its fare is the
// tools table's value at the speed level, which falls as the speed rises; at eight laps a minute
// that loss outweighed what a speed level adds in the city when the tools are high and the
// garbage level low, and a speed level there would have lowered the income.
constexpr float kTramDwellSeconds = 52.5f;

class TramDwell : public engine::Component {
 public:
  engine::Ref<engine::PathTween> loop;
  int stopWaypoint = 0;

  void Start() override {
    if (engine::PathTween* path = loop.get()) {
      path->onWaypointReached = [this](int index) {
        if (index != stopWaypoint) return;
        if (engine::PathTween* p = loop.get()) p->DOPause();
        waiting_ = kTramDwellSeconds;
      };
    }
  }
  void Update() override {
    if (waiting_ <= 0) return;
    waiting_ -= engine::Time::deltaTime();
    if (waiting_ <= 0) {
      if (engine::PathTween* p = loop.get()) p->DOPlay();
    }
  }
  std::string typeName() const override { return "TramDwell"; }

 private:
  float waiting_ = 0;
};

// The park tram circles the gate plaza and pays each time it passes its stop. The loop runs
// from 2.7 m behind the backs of the street's houses (its stop side, which the tall houses
// would hide at any less) to the gap between the first two stages' lots.
const Vector3 kTramLoop{-56, kGroundY, 82.0f};
// The stop stands in the middle of the loop's straight side, five points in a row along x: a
// curve through points in a row is straight, so the tram pulls up and waits square to the
// platform instead of halfway into a bend.
const Vector3 kTramStop{0, 0, -3};
// The tram sets off from the loop's north side, 12.7 m before its stop, and laps its 29.3 m at
// this pace: its first stop comes 3.2 s in and a lap takes 7.5 s besides the wait, the timing
// that the tram's share of the income is reckoned with.
const Vector3 kTramStart{-1.7f, 0, 2.15f};
constexpr float kTramSpeed = 3.91f;

void BuildTram(Scene& s, GameObject& park) {
  GameObject& plaza = Empty(s, "TramLoop", park, kTramLoop);
  GameObject& tram = Empty(s, "Tram", plaza, kTramStart);
  tram.tag = "Car";
  WithLook(Shape(s, "Car", tram, PrimitiveType::Cube, {0, 0.7f, 0}, {1.4f, 1.2f, 2.6f},
                 Color::FromBytes(255, 200, 40)),
           engine::MeshLook::TramCar);
  tram.AddComponent<engine::BoxCollider>(Vector3(1.4f, 1.2f, 2.6f), Vector3(0, 0.7f, 0));
  tram.AddComponent<engine::Rigidbody>()->isKinematic = true;
  // Waypoint 3 is the stop.
  auto& loop = WalkPath(tram, {{-6, 0, 0},
                               {-4, 0, -3},
                               {-2, 0, -3},
                               kTramStop,
                               {2, 0, -3},
                               {4, 0, -3},
                               {6, 0, 0},
                               {0, 0, 3}});
  loop.options.closed = true;
  loop.options.orientToPath = true;
  loop.speed = kTramSpeed;
  loop.loops = -1;
  auto* dwell = tram.AddComponent<TramDwell>();
  dwell->loop = engine::Ref<engine::PathTween>(&loop);
  dwell->stopWaypoint = 3;
  GameObject& stop = Empty(s, "TramStop", plaza, kTramStop);
  stop.AddComponent<engine::BoxCollider>(Vector3(0.6f, 2, 0.6f), Vector3(0, 1, 0));
  stop.AddComponent<EndPoint>();
  // The platform along the track on the loop's inside, and the stop's sign on it, where the
  // houses do not hide it.
  Shape(s, "Platform", stop, PrimitiveType::Cube, {0, 0.1f, 1.3f}, {3.6f, 0.2f, 0.9f},
        Color::FromBytes(205, 205, 200));
  Shape(s, "Sign", stop, PrimitiveType::Cylinder, {0, 1, 1.5f}, {0.2f, 1, 0.2f},
        Color::FromBytes(60, 60, 60));
}

GameObject& BuildSideQueues(Scene& s, GameObject& park, PlayerManager& pm,
                            engine::TemplateLibrary& lib, SideQueueEnds ends) {
  GameObject& root = Empty(s, "QueueRoot", park, {-78, kGroundY, 80});
  pm.QueueRoot = &root;
  for (int i = 0; i < 4; ++i) {
    pm.QueuePlayerLeft.push_back(&SideQueueTemplate(lib, QueueSide::Left, i));
    pm.QueuePlayerRight.push_back(&SideQueueTemplate(lib, QueueSide::Right, i));
  }
  // The ticket booth: the end of both lines.
  Shape(s, "Booth", root, PrimitiveType::Cube, {0, 1.2f, 15.5f}, {3, 2.4f, 1.5f},
        Color::FromBytes(255, 120, 80));
  if (ends == SideQueueEnds::None) return root;
  GameObject& left = Empty(s, "LineEndLeft", root, {-0.5f, 0, 14});
  left.AddComponent<engine::BoxCollider>(Vector3(0.6f, 2, 0.6f), Vector3(0, 1, 0))->isTrigger =
      true;
  left.AddComponent<QueuePlayerLeft>();
  GameObject& right = Empty(s, "LineEndRight", root, {0.5f, 0, 14});
  right.AddComponent<engine::BoxCollider>(Vector3(0.6f, 2, 0.6f), Vector3(0, 1, 0))->isTrigger =
      true;
  right.AddComponent<QueuePlayerRight>();
  return root;
}

// The touch effect rides along a few metres in front of the camera: wherever the finger is, its
// ray crosses the effect's depth ahead of the lens, so the effect never sinks into the ground.
// Until the first touch it rests where the hand hint points, at the ride of stage 1.
void BuildTouchEffect(Scene& s, GameObject& park, GameObject& cam, engine::Camera& camera) {
  GameObject& touch = Empty(s, "TouchEffect", cam, {0, 1.8f, 6});
  // One short burst where each touch lands, gone within a second: not a light left on screen.
  auto& sparkle =
      Effect(s, "Sparkle", touch, {0, 0, 0}, Color::FromBytes(255, 250, 190), 0.6f, Repeat::Once);
  sparkle.main.startLifetime = 0.55f;
  sparkle.main.startSpeed = 1.6f;
  sparkle.main.startSize = 0.14f;
  sparkle.main.maxParticles = 16;
  sparkle.main.style = engine::ParticleStyle::Firework;
  auto* follow = touch.AddComponent<FollowCameraEffects>();
  follow->uiCamera = &camera;
  follow->particleSystes = &sparkle;
  touch.AddComponent<TouchSparkle>()->sparkle = &sparkle;

  // A hand in front of stage 1's ride, its finger pointing down at the ride: tap it. It goes
  // at the first touch, and the save keeps it gone at later launches.
  follow->hand = &BuildHintHand(s, park, {kFirstStageX + 3.5f, kGroundY + 3.5f, kStageZ - 3}, 5.5f);
}

// A marked route along the front of the first stages: a smooth line through four points and a
// marker that runs along it once. It crosses the open lawn just in front of the rides'
// entrances, across the visitors' walks, where nothing hides it: nearer the street it would
// run behind the houses, and only bits of it would show between them.
void BuildMarkerPath(Scene& s, GameObject& park) {
  GameObject& route = Empty(s, "MarkerPath", park);
  auto* line = route.AddComponent<engine::LineRenderer>();
  line->SetWidth(0.35f);
  line->startColor = Color::FromBytes(255, 120, 60);
  line->endColor = Color::FromBytes(255, 220, 60);
  auto* curve = route.AddComponent<DrawBesizerLine>();
  const float y = kGroundY + 0.06f;
  const float z = kStageZ + kEntrance.z - 1.6f;
  const Vector3 points[] = {
      {-74, y, z + 0.3f}, {-62, y, z - 0.3f}, {-50, y, z + 0.3f}, {-38, y, z - 0.3f}};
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

// A little person: the animated model (first child of `holder`) with the body as its first
// child and the head on the body, standing on the holder's origin.
engine::Animator& Person(Scene& s, GameObject& holder, Color shirt) {
  GameObject& model = Empty(s, "Model", holder);
  auto* animator = model.AddComponent<engine::Animator>();
  AddVisitorStates(*animator);
  GameObject& body =
      Shape(s, "Body", model, PrimitiveType::Capsule, {0, 0.8f, 0}, {0.55f, 0.8f, 0.55f}, shirt);
  body.GetComponent<engine::MeshRenderer>()->look = engine::MeshLook::Person;
  Shape(s, "Head", body, PrimitiveType::Sphere, {0, 1.15f, 0}, {0.75f, 0.5f, 0.75f},
        Color::FromBytes(255, 214, 170));
  return *animator;
}

BuiltPark BuildPark(Scene& s, engine::TemplateLibrary& templates, const ParkOptions& options) {
  BuiltPark out;
  GameObject& park = s.CreateObject("WaterPark");
  out.root = &park;
  BuildGroundAndCamera(s, park);

  GameObject& stages = Empty(s, "Stages", park);
  out.world = stages.AddComponent<WaterParkWordManager>();
  GameObject& hud = Empty(s, "HUD", park);
  out.world->HUDRoot = hud.AddComponent<engine::HudText>();

  GameObject& managerObj = Empty(s, "PlayerManager", park);
  out.manager = managerObj.AddComponent<PlayerManager>();
  PlayerManager& pm = *out.manager;
  for (int stage = 0; stage < ParkStage::kCount; ++stage) {
    BuiltStage& built = out.stages[static_cast<std::size_t>(stage)];
    if (stage < options.stageRoots) {
      built = BuildStage(s, stages, stage, options);
    } else {
      // A stage left out keeps its visitor points where it would stand, so the manager still
      // finds all six.
      const Vector3 at{StageX(stage), kGroundY, kStageZ};
      const std::string n = std::to_string(stage + 1);
      built.spawn = &Empty(s, "SpawnPoint" + n, managerObj, at + Design(stage).path.front());
      built.deathPoint = &Empty(s, "DeathPoint" + n, managerObj, at + FallSpot(Design(stage)));
    }
    pm.PointRoot.push_back({static_cast<LV>(stage), built.spawn, built.deathPoint});
    pm.Player.push_back({static_cast<LV>(stage), {&VisitorTemplate(templates, stage)}});
    pm.DeathPlayerPools.push_back(&DeathTemplate(templates, stage));
  }
  out.queueRoot = &BuildSideQueues(s, park, pm, templates, options.sideQueueEnds);
  if (options.tram == ParkTram::Running) BuildTram(s, park);
  return out;
}

}  // namespace scene
