// The city layout. World positions are in metres on the park's ground; the street runs along x
// in front of the park, between the park's front walk and the upgrade panel at the bottom of
// the screen, where the park camera looks when the game starts.
//
// The blocks run west: the rules' block positions (27, then 40 for every later block) lie
// upstream, east of the cleaning vehicle, inside a tunnel; past the vehicle the blocks go into
// a second tunnel in the west, beyond the camera's reach, where they are removed. Inside a block
// "s" is the place along it and "d" the depth from the lane's centre toward the park (+z).
#include "scene/CityBuilder.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SaveStore.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/present/Animator.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/ParticleSystemRenderer.h"
#include "engine/present/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/city/CityWorlds.h"
#include "game/city/Citys.h"
#include "game/city/CitysCleaner.h"
#include "game/city/CitysGarbageItem.h"
#include "game/city/CitysGarbageManager.h"
#include "game/city/CitysHouse.h"
#include "game/city/CitysItemsTips.h"
#include "game/city/CitysObjTools.h"
#include "game/city/CitysOrnamentlsManager.h"
#include "game/city/CitysOrnaments.h"
#include "game/city/CitysOrnamentsIncome.h"
#include "game/city/CitysTimeCountDown.h"
#include "game/city/CleanerVehicles.h"
#include "game/city/OrnamentalItem.h"
#include "game/city/OrnamentalPopUp.h"
#include "game/city/PayoutLabel.h"
#include "game/city/StreetConveyor.h"
#include "game/city/VenueStandRow.h"
#include "game/city/VenueUpLvItems.h"
#include "game/city/VenueUpLvManager.h"
#include "game/economy/MainPanelController.h"
#include "game/frame/SaveKeys.h"
#include "game/panel/MainPanel.h"
#include "game/presentation/AnimationEventsUtils.h"
#include "game/presentation/HapticFeedbackController.h"
#include "game/presentation/ParricleSystemUtils.h"
#include "game/presentation/PlayPS.h"
#include "game/presentation/Shake.h"
#include "scene/SceneShapes.h"
#include "scene/UiIcons.h"
#include "scene/WorldLooks.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Scene;
using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------- layout constants

constexpr float kGroundY = -40.0f;     // the park's ground
constexpr float kRoadZ = 73.4f;        // the centre of the vehicle's lane
constexpr float kVehicleX = -65.0f;    // where the cleaner works, in the middle of the first view
constexpr float kVehicleStreetX = 15;  // ... and where that is along the street's blocks
constexpr float kRootX = kVehicleX - kVehicleStreetX;
// A world's city root, the parent of its blocks: the rules' block position
// (27, -0.1512032, 15.12845) lands on the ground at the lane's centre. The blocks hang right
// under it, so their pieces are only three transforms deep.
const Vector3 kCityRoot{kRootX, kGroundY - CitysObjTools::kFirstBlockPosition.y,
                        kRoadZ - CitysObjTools::kFirstBlockPosition.z};

// A block: 13 m of street, the distance between the first and the later block positions.
constexpr float kBlockLength =
    CitysObjTools::kNextBlockPosition.x - CitysObjTools::kFirstBlockPosition.x;
constexpr float kHalfBlock = kBlockLength / 2;
// The spawn zone straddles the seam behind the first block (27 + 6.5), so the first block
// leaves it almost at once and every later block, made at 40, is in it from the start.
constexpr float kSpawnZoneX = CitysObjTools::kFirstBlockPosition.x + kHalfBlock + 0.2f;
constexpr float kSpawnZoneWidth = 0.6f;
// The blocks run west. The east tunnel hides a new block (street x 33.5 .. 46.5); the west
// tunnel swallows a block before it is removed, beyond the park camera's reach.
constexpr float kTunnelLength = 16.0f;
constexpr float kTunnelHeight = 4.2f;
constexpr float kEastTunnelX = kRootX + CitysObjTools::kNextBlockPosition.x + 0.5f;
constexpr float kWestTunnelMouth = -83.0f;
constexpr float kWestTunnelX = kWestTunnelMouth - kTunnelLength / 2;
// A block is removed once its tail is inside the west tunnel.
constexpr float kRemovalZoneWorldX = kWestTunnelMouth - 1.25f;
constexpr float kRemovalZoneWidth = 1.5f;
// Houses go a little earlier, deep inside the tunnel.
constexpr float kHouseZoneWorldX = kWestTunnelMouth - 12.0f;

// Depths from the lane's centre (toward the park is +).
constexpr float kRoadNear = -1.4f, kRoadFar = 1.4f;
constexpr float kKerb = 0.15f;
constexpr float kPromenadeFar = 2.45f;  // the static walk where the ornaments stand
constexpr float kFacadeNear = 2.45f, kFacadeFar = 2.85f;
constexpr float kNearWalkNear = -2.5f;  // the near walk, with the lamps, under the panel's edge
constexpr float kLampD = -1.95f;
constexpr float kLaneHalfWidth = 0.95f;  // garbage lies within this of the lane's centre
constexpr float kKerbFigureD = 1.55f;    // the figures at the far kerb
// Beyond the east tunnel the street stands still: houses, walks and lamps like the blocks', on
// no block, so the park camera sees a street wherever it pans. The camera's pivot pans up to
// x 15; a landscape screen shows some 25 m either side of it at the street, so the still street
// goes on to about x 46. In the west the pivot stops at x -65, where the west tunnel's hill
// already fills the view's edge.
constexpr int kStillBlocks = 6;
constexpr float kStillStart = kEastTunnelX + kTunnelLength / 2;
// The street's set reaches this far west and east.
constexpr float kStreetWest = kWestTunnelX - kTunnelLength / 2 - 2;
constexpr float kStreetEast = kStillStart + kBlockLength * kStillBlocks + 1;

// The vehicle's sweeping box: the lane and the far kerb, where the figures stand.
const Vector3 kSweepSize{2.4f, 1.6f, 3.3f};
constexpr float kSweepCentreD = 0.25f;
// The vehicles' animation speed as the scene sets it: QueueCount + 1 of the first speed level.
constexpr float kEditorVehicleSpeed = 2.0f;
// The machines bob along as they drive; the bob quickens with the animation speed.
constexpr const char* kDriveState = "drive";
constexpr float kDriveLength = 0.9f;
constexpr float kStreetMetresPerAnimSpeed = 1.2f;
constexpr int kToolsLevels = 20;
constexpr int kBlockDesigns = 3;  // block templates per world

// The payout label: over the vehicle, rising for a second.
const Vector3 kLabelOffset{0, 2.6f, 0};
// Up and back toward the houses: the camera looks steeply down on the street, where a rise
// straight up hardly moves a label on the screen.
const Vector3 kLabelRise{0, 1.2f, 2.0f};
constexpr float kLabelLife = 1.0f;
constexpr float kLabelLaneStep = 2.6f;  // a label's width: lanes side by side do not touch
constexpr float kLabelGap = 1.0f;       // a label's height on the screen: one clears the next
constexpr int kLabelFontSize = 32;
constexpr float kLabelCharacterSize = 0.2f;
const Color kLabelColor = Color::FromBytes(255, 226, 70);
const Color kLabelShadow = Color::FromBytes(60, 40, 10, 200);
const Vector3 kLabelShadowOffset{0.06f, -0.06f, 0.06f};
// An ornament's price that the player cannot pay shakes sideways for a moment.
constexpr float kPriceShakeSeconds = 0.4f;
constexpr Vector3 kPriceShakeStrength{14, 0, 0};
constexpr int kPriceShakeVibrato = 20;

// Pickup effects: a puff of the piece's colour at the vehicle's brushes.
const Vector3 kPickupOffset{0.9f, 0.4f, 0};

// Ornaments stand on the promenade, spread along it; the venue stand has its own gap.
constexpr float kOrnamentFirstX = -79.0f;
constexpr float kOrnamentSpacing = 1.25f;
constexpr float kOrnamentD = 2.05f;
constexpr int kOrnamentsPerKind = 5;
constexpr float kStandX = -68.2f;
constexpr float kStandGap = 1.6f;  // ornaments keep this far from the stand
constexpr int kStandLevels = 5;

// Tips: a sign over the first facade of a block.
const Vector3 kTipsAt{-3.2f, 3.5f, 2.65f};  // block-local
constexpr float kTipSize = 0.8f;

// UI, in canvas units of the 1080x1920 reference.
constexpr float kColumnTop = -300;  // below the panel's top bar
constexpr float kColumnInset = 24;  // from the screen's side
constexpr float kColumnStep = 170;  // a button every 170 units down the column
const Vector2 kRoundButtonSize{150, 150};
const Vector2 kCardSize{920, 1180};
const Vector2 kRowSize{860, 140};
constexpr float kRowStep = 150;
constexpr float kRowsTop = 0;

const Color kAsphalt = Color::FromBytes(78, 82, 92);
const Color kKerbColor = Color::FromBytes(225, 225, 215);
const Color kLaneMark = Color::FromBytes(250, 250, 240);
const Color kTunnelStone = Color::FromBytes(170, 165, 160);
// A tunnel's hill is its world's ground, a little darker than the land round it.
const Color kHillShade = Color::FromBytes(60, 70, 50);
constexpr float kHillShadeShare = 0.2f;
const Color kTunnelMouth = Color::FromBytes(28, 26, 30);
const Color kLampPost = Color::FromBytes(70, 74, 84);
const Color kLampLight = Color::FromBytes(255, 240, 170);
const Color kSkin = Color::FromBytes(255, 214, 170);

// ---------------------------------------------------------------- worlds

// What makes a world's street look like itself.
struct Palette {
  Color promenade;
  Color walk;
  Color walkTile;
  Color facades[4];
  Color roofs[2];
};

const Palette& PaletteOf(int world) {
  static const Palette palettes[4] = {
      // World 1: a sunny old town.
      {Color::FromBytes(236, 214, 176),
       Color::FromBytes(214, 200, 178),
       Color::FromBytes(196, 180, 156),
       {Color::FromBytes(255, 170, 160), Color::FromBytes(255, 222, 130),
        Color::FromBytes(150, 205, 255), Color::FromBytes(180, 230, 160)},
       {Color::FromBytes(200, 80, 60), Color::FromBytes(120, 90, 160)}},
      // World 2: a harbour town in white and teal.
      {Color::FromBytes(220, 232, 236),
       Color::FromBytes(200, 214, 220),
       Color::FromBytes(176, 194, 204),
       {Color::FromBytes(245, 248, 250), Color::FromBytes(120, 210, 205),
        Color::FromBytes(90, 160, 220), Color::FromBytes(250, 200, 120)},
       {Color::FromBytes(40, 110, 160), Color::FromBytes(230, 120, 80)}},
      // World 3: a desert town in sand and terracotta.
      {Color::FromBytes(240, 206, 150),
       Color::FromBytes(226, 190, 136),
       Color::FromBytes(210, 170, 116),
       {Color::FromBytes(235, 180, 110), Color::FromBytes(250, 230, 190),
        Color::FromBytes(220, 130, 90), Color::FromBytes(200, 160, 210)},
       {Color::FromBytes(170, 80, 50), Color::FromBytes(90, 130, 110)}},
      // World 4: a neon night town.
      {Color::FromBytes(150, 140, 190),
       Color::FromBytes(120, 112, 160),
       Color::FromBytes(100, 94, 140),
       {Color::FromBytes(255, 110, 200), Color::FromBytes(110, 220, 255),
        Color::FromBytes(180, 120, 255), Color::FromBytes(255, 220, 90)},
       {Color::FromBytes(60, 40, 110), Color::FromBytes(30, 60, 100)}},
  };
  return palettes[world];
}

// ---------------------------------------------------------------- garbage

// The look of each garbage kind: small litter first, bulky junk for the high levels.
struct GarbageLook {
  const char* name;
  PrimitiveType shape;
  Vector3 size;
  Color color;
  float tilt;  // degrees about the street's axis, for things that lie on their side
};

const GarbageLook& LookOf(int kind) {
  static const GarbageLook looks[kGarbageTypeCount] = {
      {"Paper", PrimitiveType::Sphere, {0.28f, 0.24f, 0.28f}, Color::FromBytes(250, 250, 245), 0},
      {"Can", PrimitiveType::Cylinder, {0.16f, 0.13f, 0.16f}, Color::FromBytes(230, 40, 40), 90},
      {"Bottle", PrimitiveType::Capsule, {0.15f, 0.17f, 0.15f}, Color::FromBytes(60, 170, 80), 90},
      {"Peel", PrimitiveType::Capsule, {0.12f, 0.16f, 0.12f}, Color::FromBytes(255, 220, 40), 80},
      {"Carton", PrimitiveType::Cube, {0.3f, 0.3f, 0.3f}, Color::FromBytes(190, 140, 90), 0},
      {"Bag", PrimitiveType::Sphere, {0.42f, 0.32f, 0.42f}, Color::FromBytes(40, 40, 48), 0},
      {"Newspaper", PrimitiveType::Cube, {0.5f, 0.05f, 0.34f}, Color::FromBytes(200, 200, 205), 0},
      {"Cup", PrimitiveType::Cone, {0.22f, 0.3f, 0.22f}, Color::FromBytes(255, 255, 255), 0},
      {"Core", PrimitiveType::Sphere, {0.2f, 0.22f, 0.2f}, Color::FromBytes(170, 40, 50), 0},
      {"PizzaBox", PrimitiveType::Cube, {0.55f, 0.07f, 0.55f}, Color::FromBytes(240, 210, 150), 0},
      {"Tyre", PrimitiveType::Torus, {0.6f, 0.6f, 0.6f}, Color::FromBytes(30, 30, 34), 0},
      {"Crate", PrimitiveType::Cube, {0.45f, 0.4f, 0.45f}, Color::FromBytes(60, 120, 230), 0},
      {"BinBag", PrimitiveType::Sphere, {0.6f, 0.5f, 0.6f}, Color::FromBytes(30, 90, 50), 0},
      {"Chair", PrimitiveType::Cube, {0.45f, 0.7f, 0.45f}, Color::FromBytes(150, 100, 60), 0},
      {"Cone", PrimitiveType::Cone, {0.4f, 0.7f, 0.4f}, Color::FromBytes(255, 120, 20), 0},
      {"Barrel", PrimitiveType::Cylinder, {0.5f, 0.35f, 0.5f}, Color::FromBytes(230, 110, 40), 0},
      {"Telly", PrimitiveType::Cube, {0.6f, 0.45f, 0.4f}, Color::FromBytes(60, 60, 70), 0},
      {"Fridge", PrimitiveType::Cube, {0.55f, 0.9f, 0.55f}, Color::FromBytes(235, 240, 245), 0},
      {"Sofa", PrimitiveType::Cube, {1.0f, 0.5f, 0.55f}, Color::FromBytes(150, 70, 170), 0},
      {"Wreck", PrimitiveType::Cube, {1.2f, 0.55f, 0.75f}, Color::FromBytes(160, 80, 50), 0},
  };
  return looks[kind];
}

// The few kinds the renderer draws as the thing itself rather than its plain shape.
engine::MeshLook FigureOf(int kind) {
  const std::string_view name = LookOf(kind).name;
  if (name == "Can") return engine::MeshLook::Can;
  if (name == "Bottle") return engine::MeshLook::Bottle;
  if (name == "Bag" || name == "BinBag") return engine::MeshLook::Sack;
  if (name == "Telly") return engine::MeshLook::Telly;
  if (name == "Sofa") return engine::MeshLook::Sofa;
  if (name == "Chair") return engine::MeshLook::Chair;
  if (name == "Fridge") return engine::MeshLook::Fridge;
  if (name == "Crate") return engine::MeshLook::Crate;
  if (name == "Wreck") return engine::MeshLook::Wreck;
  if (name == "Carton") return engine::MeshLook::Carton;
  if (name == "Barrel") return engine::MeshLook::Barrel;
  if (name == "PizzaBox") return engine::MeshLook::PizzaBox;
  return engine::MeshLook::Shape;
}

// One piece of a block: its kind (its level is the kind's number), where it lies along the
// block, and how far across the lane.
struct PiecePlace {
  int kind;
  float s;
  float d;
};

// Every kind once, plus a few more of the lowest kinds so the first levels already earn: each
// upgrade of the garbage level then unlocks one more kind on every block, bigger junk as it
// goes. The designs scatter the same pieces differently.
std::vector<PiecePlace> PiecesOf(int blockDesign) {
  static const int extras[] = {0, 0, 1, 2};
  static const int strides[kBlockDesigns] = {5, 7, 11};  // coprime with the 24 pieces
  std::vector<int> kinds;
  for (int k = 0; k < kGarbageTypeCount; ++k) kinds.push_back(k);
  for (int k : extras) kinds.push_back(k);
  const int n = static_cast<int>(kinds.size());
  std::vector<PiecePlace> out;
  for (int i = 0; i < n; ++i) {
    const int kind =
        kinds[static_cast<std::size_t>((i * strides[blockDesign] + blockDesign * 7) % n)];
    const float s = -kHalfBlock + 0.4f +
                    (kBlockLength - 0.8f) * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    const float across = static_cast<float>((i * 7 + blockDesign * 3) % 5) / 2.0f - 1.0f;
    out.push_back({kind, s, kLaneHalfWidth * 0.8f * across});
  }
  return out;
}

// ---------------------------------------------------------------- small builders

engine::ParticleSystem& Effect(Scene& s, const std::string& name, GameObject& parent, Vector3 at,
                               Color color, float duration, bool loop, bool playOnAwake = false) {
  GameObject& g = Empty(s, name, parent, at);
  auto* ps = g.AddComponent<engine::ParticleSystem>();
  ps->main.duration = duration;
  ps->main.loop = loop;
  ps->main.playOnAwake = playOnAwake;
  ps->main.startColor = color;
  ps->main.startSize = 0.35f;
  ps->main.startSpeed = 2.5f;
  ps->main.startLifetime = 0.8f;
  return *ps;
}

// Where a world position is under a world's city root.
Vector3 Local(float x, float y, float d) {
  return Vector3(x, kGroundY + y, kRoadZ + d) - kCityRoot;
}

GameObject& Zone(Scene& s, const char* tag, GameObject& city, float worldX, float width) {
  GameObject& g = Empty(s, tag, city, Local(worldX, 0, 0));
  g.tag = tag;
  g.AddComponent<engine::BoxCollider>(Vector3(width, 3, 9), Vector3(0, 1.5f, 0))->isTrigger = true;
  return g;
}

// Block-local position for a place along the block (s) at depth d from the lane's centre.
Vector3 At(float s, float y, float d) {
  return {s, y, d};
}

// A little person standing on the object's origin.
GameObject& Figure(Scene& s, const std::string& name, GameObject& parent, Vector3 at, Color shirt,
                   float height = 1.0f) {
  GameObject& g = Empty(s, name, parent, at);
  Shape(s, "Body", g, PrimitiveType::Capsule, {0, 0.5f * height, 0},
        {0.36f * height, 0.5f * height, 0.36f * height}, shirt);
  Shape(s, "Head", g, PrimitiveType::Sphere, {0, 1.15f * height, 0},
        {0.34f * height, 0.34f * height, 0.34f * height}, kSkin);
  return g;
}

// ---------------------------------------------------------------- templates

const engine::Template& PickupTemplate(engine::TemplateLibrary& lib, int kind) {
  const GarbageLook& look = LookOf(kind);
  auto tmpl = std::make_shared<engine::Template>(
      std::string("Pickup_") + look.name, [look](GameObject& root) {
        root.transform().SetLocalPosition(kPickupOffset);
        auto* ps = root.AddComponent<engine::ParticleSystem>();
        ps->main.duration = 0.5f;
        ps->main.loop = false;
        ps->main.playOnAwake = true;
        ps->main.startColor = look.color;
        ps->main.startSize = 0.3f;
        ps->main.startSpeed = 3.0f;
        ps->main.startLifetime = 0.5f;
        ps->main.maxParticles = 10;
        // The puff is gone with its object once it has played.
        root.AddComponent<ParricleSystemUtils>();
      });
  return lib.Add(std::string("City/Pickup/garbage_") + std::to_string(kind + 1), std::move(tmpl));
}

const engine::Template& NumberTemplate(engine::TemplateLibrary& lib) {
  auto tmpl = std::make_shared<engine::Template>("Number", [](GameObject& root) {
    root.transform().SetLocalPosition(kLabelOffset);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->AddState({"Number", kLabelLife, false, "", {{kLabelLife, "DestroyEvents"}}});
    root.AddComponent<AnimationEventsUtils>();
    auto* label = root.AddComponent<PayoutLabel>();
    label->rise = kLabelRise;
    label->riseTime = kLabelLife;
    label->laneStep = kLabelLaneStep;
    label->gap = kLabelGap;
    // The first child takes the amount; it is the label's dark shadow, drawn first, and the
    // bright face over it copies it.
    for (int layer = 0; layer < 2; ++layer) {
      GameObject& text =
          root.scene().CreateObject(layer == 0 ? "Shadow" : "Face", &root.transform());
      if (layer == 0) text.transform().SetLocalPosition(kLabelShadowOffset);
      auto* mesh = text.AddComponent<engine::TextMesh>();
      mesh->fontSize = kLabelFontSize;
      mesh->characterSize = kLabelCharacterSize;
      mesh->anchor = engine::TextAnchor::MiddleCenter;
      mesh->alignment = engine::TextAlignment::Center;
      mesh->color = layer == 0 ? kLabelShadow : kLabelColor;
      if (layer == 1) label->face = mesh;
    }
  });
  return lib.Add(CitysCleaner::kNumberLabelPath, std::move(tmpl));
}

// How a house is roofed: a ridge along the street, a gable facing it, or flat with a parapet.
enum class RoofStyle { Ridge, Gable, Flat };

// The street's moving parts for one block design of a world.
struct BlockDesign {
  // Facades along the block: start, width, height, colour index, roof. The width is the
  // house's lot; the house stands in it with an alley on either side.
  struct Facade {
    float s, width, height;
    int color;
    RoofStyle roof;
  };
  std::vector<Facade> facades;
  float figureS;  // where the figure at the kerb stands
  float lampS[2];
};

const BlockDesign& DesignOf(int design) {
  using R = RoofStyle;
  static const BlockDesign designs[3] = {
      {{{-6.3f, 3.6f, 2.4f, 0, R::Ridge},
        {-2.4f, 3.0f, 2.0f, 1, R::Gable},
        {1.0f, 4.4f, 2.8f, 2, R::Flat}},
       1.5f,
       {-4.0f, 2.5f}},
      {{{-6.0f, 4.2f, 2.2f, 3, R::Flat},
        {-1.2f, 2.8f, 2.9f, 0, R::Gable},
        {2.2f, 3.8f, 2.1f, 1, R::Ridge}},
       -2.8f,
       {-5.5f, 1.0f}},
      {{{-6.4f, 2.9f, 2.7f, 2, R::Gable},
        {-3.0f, 3.4f, 2.1f, 3, R::Ridge},
        {1.0f, 2.6f, 2.5f, 0, R::Flat},
        {4.0f, 2.2f, 2.0f, 1, R::Gable}},
       -0.3f,
       {-3.2f, 3.6f}},
  };
  return designs[design];
}

// A flat roof is its house's colour, greyed.
const Color kFlatRoofGrey = Color::FromBytes(120, 120, 126);
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The alley between two houses, and how far a roof reaches past its walls.
constexpr float kAlley = 0.6f;
constexpr float kEaves = 0.1f;

// A house of a block; `live` gives it what a moving block's house has (its removal and its
// box), a house of the still street is only its look.
void BuildFacade(Scene& s, GameObject& block, const BlockDesign::Facade& f, const Palette& p,
                 int index, bool live) {
  const float cx = f.s + f.width / 2;
  const float depth = kFacadeFar - kFacadeNear;
  GameObject& house =
      Empty(s, "House" + std::to_string(index), block, At(cx, 0, (kFacadeNear + kFacadeFar) / 2));
  if (live) {
    house.AddComponent<CitysHouse>();
    house.AddComponent<engine::BoxCollider>(Vector3(f.width, f.height, depth),
                                            Vector3(0, f.height / 2, 0));
  }
  const Color wall = p.facades[f.color % 4];
  const float width = f.width - kAlley;
  Shape(s, "Wall", house, PrimitiveType::Cube, {0, f.height / 2, 0}, {width, f.height, depth},
        wall);
  const Color tiles = p.roofs[(index + f.color) % 2];
  switch (f.roof) {
    case RoofStyle::Ridge:
      WithLook(Shape(s, "Roof", house, PrimitiveType::Cube, {0, f.height + 0.12f, 0},
                     {width + 2 * kEaves, 0.24f, depth + 0.25f}, tiles),
               engine::MeshLook::Roof);
      break;
    case RoofStyle::Gable: {
      // The same roof turned to face the street: its ridge runs from the street back.
      GameObject& roof =
          WithLook(Shape(s, "Roof", house, PrimitiveType::Cube, {0, f.height + 0.12f, 0},
                         {depth + 0.25f, 0.24f, width + 2 * kEaves}, tiles),
                   engine::MeshLook::Roof);
      roof.transform().SetLocalEulerAngles({0, 90, 0});
      break;
    }
    case RoofStyle::Flat:
      WithLook(Shape(s, "Roof", house, PrimitiveType::Cube, {0, f.height + 0.06f, 0},
                     {width + kEaves, 0.12f, depth + 0.1f}, Mix(wall, kFlatRoofGrey, 0.55f)),
               engine::MeshLook::FlatRoof);
      break;
  }
  // Door and windows on the street side, toward the camera.
  const float front = -(depth / 2 + 0.01f);
  WithLook(Shape(s, "Door", house, PrimitiveType::Cube, {-width * 0.25f, 0.45f, front},
                 {0.5f, 0.9f, 0.04f}, Color::FromBytes(110, 70, 50)),
           engine::MeshLook::Door);
  // One band of windows across the upper floor.
  WithLook(Shape(s, "Windows", house, PrimitiveType::Cube, {width * 0.1f, f.height * 0.68f, front},
                 {width * 0.6f, 0.45f, 0.04f}, Color::FromBytes(90, 150, 210)),
           engine::MeshLook::Windows);
}

// What a block looks like: the near walk with its kerb and lamps, the lane's edge line (the
// parts that show the street moving) and the houses behind the promenade. A block of the still
// street beyond the tunnels is this and no more.
void BuildStreetLook(Scene& s, GameObject& root, const Palette& p, const BlockDesign& d,
                     bool live) {
  const float walkD = (kNearWalkNear + kRoadNear) / 2;
  const float walkWidth = kRoadNear - kNearWalkNear;
  for (int t = 0; t < 2; ++t) {
    const float tile = kBlockLength / 2;
    Shape(s, "Walk" + std::to_string(t), root, PrimitiveType::Cube,
          At(-kHalfBlock + tile * (t + 0.5f), 0.06f, walkD), {tile - 0.06f, 0.12f, walkWidth},
          t % 2 == 0 ? p.walk : p.walkTile);
  }
  Shape(s, "Kerb", root, PrimitiveType::Cube, At(0, 0.08f, kRoadNear + kKerb / 2),
        {kBlockLength, 0.16f, kKerb}, kKerbColor);
  // The marks stand a few millimetres proud of the road's top, so they show over it.
  for (int m = 0; m < 2; ++m) {
    Shape(s, "LaneMark" + std::to_string(m), root, PrimitiveType::Cube,
          At(-kHalfBlock + kBlockLength * (m + 0.25f) / 2, 0.025f, kRoadNear + 0.45f),
          {3.0f, 0.02f, 0.14f}, kLaneMark);
  }
  for (int l = 0; l < 2; ++l) {
    GameObject& lamp = Empty(s, "Lamp" + std::to_string(l), root, At(d.lampS[l], 0, kLampD));
    Shape(s, "Post", lamp, PrimitiveType::Cylinder, {0, 1.2f, 0}, {0.09f, 1.2f, 0.09f}, kLampPost);
    WithLook(Shape(s, "Light", lamp, PrimitiveType::Sphere, {0, 2.45f, 0}, {0.32f, 0.32f, 0.32f},
                   kLampLight),
             engine::MeshLook::LampHead);
  }

  // The houses behind the promenade.
  for (std::size_t i = 0; i < d.facades.size(); ++i) {
    BuildFacade(s, root, d.facades[i], p, static_cast<int>(i), live);
  }
}

void BuildTips(Scene& s, GameObject& block, Citys& citys) {
  GameObject& group = Empty(s, "Tips", block, kTipsAt);
  auto* tips = group.AddComponent<CitysItemsTips>();
  struct TipLook {
    ItemsTips kind;
    Color badge;
    const char* text;
  };
  const TipLook looks[2] = {{ItemsTips::Speed, Color::FromBytes(255, 170, 30), ">>"},
                            {ItemsTips::Price, Color::FromBytes(80, 200, 90), "x2"}};
  for (int i = 0; i < 2; ++i) {
    GameObject& tip = Empty(s, std::string("Tip") + std::to_string(i + 1), group);
    Shape(s, "Badge", tip, PrimitiveType::Sphere, {0, 0, 0}, {kTipSize, kTipSize, kTipSize * 0.4f},
          looks[i].badge);
    GameObject& label = Empty(s, "Label", tip, {0, 0, -0.5f});
    auto* text = label.AddComponent<engine::TextMesh>();
    text->text = looks[i].text;
    text->fontSize = 28;
    text->characterSize = 0.16f;
    text->anchor = engine::TextAnchor::MiddleCenter;
    text->alignment = engine::TextAlignment::Center;
    tips->ItemsTips.push_back({i + 1, looks[i].kind, &tip});
  }
  citys.CitysItemsTips.push_back(tips);
}

void BuildPiece(Scene& s, GameObject& block, const PiecePlace& piece, int index) {
  const GarbageLook& look = LookOf(piece.kind);
  // The piece is its own shape: its box is the unit cube, scaled with it, so shrinking the
  // piece shrinks everything. Cylinders and capsules stand twice their scale tall.
  const bool tall = look.shape == PrimitiveType::Cylinder || look.shape == PrimitiveType::Capsule;
  const Vector3 scale{look.size.x, tall ? look.size.y / 2 : look.size.y, look.size.z};
  GameObject& g = Shape(s, std::string("Garbage") + std::to_string(index) + "_" + look.name, block,
                        look.shape, At(piece.s, look.size.y / 2, piece.d), scale, look.color);
  WithLook(g, FigureOf(piece.kind));
  if (look.tilt != 0) g.transform().SetLocalEulerAngles({0, 0, look.tilt});
  g.tag = CitysGarbageItem::kTag;
  auto* item = g.AddComponent<CitysGarbageItem>();
  item->garbageType = static_cast<GarbageType>(piece.kind);
  item->garbageLv = piece.kind + 1;
  g.AddComponent<engine::BoxCollider>(Vector3(1, tall ? 2.0f : 1.0f, 1))->isTrigger = true;
  // First child: the piece's own little sparkle.
  Effect(s, "Sparkle", g, {0, 0.6f, 0}, Color::FromBytes(255, 255, 200), 0.6f, false);
}

const engine::Template& BlockTemplate(engine::TemplateLibrary& lib, int world, int design) {
  const std::string name = "Block_" + std::to_string(design);
  auto tmpl = std::make_shared<engine::Template>(name, [world, design](GameObject& root) {
    Scene& s = root.scene();
    const Palette& p = PaletteOf(world);
    const BlockDesign& d = DesignOf(design);
    auto* citys = root.AddComponent<Citys>();
    // The block's own box meets the zones; its body makes everything under it report contacts.
    root.AddComponent<engine::BoxCollider>(Vector3(kBlockLength, 1, 2), Vector3(0, 0.5f, 0))
        ->isTrigger = true;
    root.AddComponent<engine::Rigidbody>()->isKinematic = true;
    BuildStreetLook(s, root, p, d, true);
    BuildTips(s, root, *citys);

    // A passer-by at the kerb: the vehicle brushes past and it shows its mood.
    GameObject& figure = Figure(s, "Passerby", root, At(d.figureS, 0.15f, kKerbFigureD),
                                p.facades[(design + 2) % 4]);
    figure.tag = "Player";
    figure.AddComponent<engine::BoxCollider>(Vector3(0.4f, 1.3f, 0.4f), Vector3(0, 0.65f, 0))
        ->isTrigger = true;
    auto& mood =
        Effect(s, "Emoji", figure, {0, 1.7f, 0}, Color::FromBytes(255, 255, 255), 1.0f, false);
    mood.main.startSpeed = 0.6f;
    mood.main.startSize = 0.6f;
    mood.main.maxParticles = 1;
    auto* moodLook = mood.gameObject().AddComponent<engine::ParticleSystemRenderer>();
    auto* moodPlay = figure.AddComponent<PlayPS>();
    moodPlay->ps = &mood;
    moodPlay->systemRenderer = moodLook;

    // The garbage on the lane.
    const auto pieces = PiecesOf(design);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      BuildPiece(s, root, pieces[i], static_cast<int>(i));
    }
  });
  return lib.Add("City/World_" + std::to_string(world + 1) + "/" + name, std::move(tmpl));
}

// ---------------------------------------------------------------- vehicles

// The machine of a tools level: five kinds, four levels each, a little bigger every level.
struct VehicleKind {
  const char* name;
  Color body;
  Vector3 size;  // the body
  bool cab;
  int brushes;
};

const VehicleKind& KindOf(int level) {
  static const VehicleKind kinds[5] = {
      {"Cart", Color::FromBytes(255, 150, 40), {1.0f, 0.6f, 0.8f}, false, 1},
      {"Sweeper", Color::FromBytes(90, 200, 90), {1.4f, 0.8f, 1.1f}, true, 1},
      {"Truck", Color::FromBytes(70, 150, 240), {1.8f, 1.0f, 1.3f}, true, 2},
      {"BigTruck", Color::FromBytes(235, 70, 70), {2.1f, 1.15f, 1.5f}, true, 2},
      {"Titan", Color::FromBytes(250, 200, 40), {2.3f, 1.3f, 1.7f}, true, 3},
  };
  return kinds[(level - 1) / 4];
}

// Two axles under a vehicle `width` across, `along` ahead of and behind its middle, each a long
// cylinder across it: its wheels seen from the side.
void Axles(Scene& s, GameObject& vehicle, float along, float wheel, float width) {
  for (int a = 0; a < 2; ++a) {
    GameObject& axle =
        Shape(s, a == 0 ? "FrontWheels" : "RearWheels", vehicle, PrimitiveType::Cylinder,
              {(a == 0 ? 1 : -1) * along, wheel, 0}, {wheel * 2, width / 2 + 0.04f, wheel * 2},
              Color::FromBytes(40, 40, 44));
    WithLook(axle, engine::MeshLook::Wheels);
    axle.transform().SetLocalEulerAngles({90, 0, 0});
  }
}

engine::Animator& BuildVehicle(Scene& s, GameObject& cleaner, int level) {
  const VehicleKind& k = KindOf(level);
  const float grow = 1 + 0.05f * static_cast<float>((level - 1) % 4);
  GameObject& v = Empty(s, "Vehicle_" + std::to_string(level), cleaner);
  v.transform().SetLocalScale({grow, grow, grow});
  auto* animator = v.AddComponent<engine::Animator>();
  animator->AddState({kDriveState, kDriveLength, true, "", {}, engine::AnimationPose::Walk});
  animator->speed = kEditorVehicleSpeed;
  const Vector3 b = k.size;
  const float wheel = 0.22f + 0.06f * b.y;
  Shape(s, "Body", v, PrimitiveType::Cube, {0, wheel + b.y / 2, 0}, b, k.body);
  if (k.cab) {
    // The cab at the front (+x, toward the oncoming street), with its window.
    const Vector3 cab{b.x * 0.35f, b.y * 0.7f, b.z * 0.92f};
    Shape(s, "Cab", v, PrimitiveType::Cube, {b.x / 2 - cab.x / 2, wheel + b.y + cab.y / 2, 0}, cab,
          Color::FromBytes(245, 245, 245));
    Shape(s, "Glass", v, PrimitiveType::Cube, {b.x / 2 + 0.01f, wheel + b.y + cab.y * 0.55f, 0},
          {0.04f, cab.y * 0.5f, cab.z * 0.8f}, Color::FromBytes(90, 160, 220));
  } else {
    // The cart's driver.
    Figure(s, "Driver", v, {-b.x * 0.2f, wheel + b.y, 0}, Color::FromBytes(255, 120, 0), 0.8f);
  }
  Shape(s, "Beacon", v, PrimitiveType::Sphere, {-b.x * 0.3f, wheel + b.y + 0.15f, 0},
        {0.22f, 0.22f, 0.22f}, Color::FromBytes(255, 190, 20));
  Axles(s, v, b.x * 0.32f, wheel, b.z);
  // The round brushes under the front, the more the bigger the machine.
  for (int i = 0; i < k.brushes; ++i) {
    const float z = (i - (k.brushes - 1) / 2.0f) * b.z * 0.45f;
    WithLook(
        Shape(s, "Brush" + std::to_string(i), v, PrimitiveType::Cylinder,
              {b.x / 2 + 0.15f, 0.08f, z}, {0.5f, 0.06f, 0.5f}, Color::FromBytes(250, 230, 120)),
        engine::MeshLook::Brush);
  }
  return *animator;
}

// ---------------------------------------------------------------- ornaments and the stand

GameObject& BuildOrnament(Scene& s, GameObject& parent, Ornamental kind, int i, Vector3 at) {
  GameObject& o =
      Empty(s, std::string(OrnamentalName(kind)) + "_" + std::to_string(i + 1), parent, at);
  switch (kind) {
    case Ornamental::Ballon: {
      static const Color colours[] = {Color::FromBytes(255, 80, 90), Color::FromBytes(80, 170, 255),
                                      Color::FromBytes(255, 210, 60),
                                      Color::FromBytes(160, 90, 255),
                                      Color::FromBytes(90, 220, 120)};
      Shape(s, "String", o, PrimitiveType::Cylinder, {0, 0.9f, 0}, {0.02f, 0.9f, 0.02f},
            Color::FromBytes(240, 240, 240));
      WithLook(Shape(s, "Balloon", o, PrimitiveType::Sphere, {0, 2.0f, 0}, {0.55f, 0.65f, 0.55f},
                     colours[i % 5]),
               engine::MeshLook::Balloon);
      break;
    }
    case Ornamental::SnackCar:
      Shape(s, "Cart", o, PrimitiveType::Cube, {0, 0.55f, 0}, {0.9f, 0.6f, 0.5f},
            Color::FromBytes(255, 245, 235));
      WithLook(Shape(s, "Awning", o, PrimitiveType::Cube, {0, 1.25f, 0}, {1.0f, 0.08f, 0.65f},
                     i % 2 == 0 ? Color::FromBytes(230, 50, 60) : Color::FromBytes(40, 150, 230)),
               engine::MeshLook::Awning);
      Shape(s, "Pole", o, PrimitiveType::Cylinder, {0.4f, 1.0f, 0}, {0.04f, 0.25f, 0.04f},
            Color::FromBytes(200, 200, 200));
      Shape(s, "Wheel", o, PrimitiveType::Cylinder, {-0.25f, 0.16f, -0.3f}, {0.3f, 0.03f, 0.3f},
            Color::FromBytes(40, 40, 44))
          .transform()
          .SetLocalEulerAngles({90, 0, 0});
      break;
    case Ornamental::Security:
      Figure(s, "Guard", o, {0, 0, 0}, Color::FromBytes(40, 60, 130), 1.1f);
      Shape(s, "Cap", o, PrimitiveType::Cylinder, {0, 1.45f, 0}, {0.36f, 0.06f, 0.36f},
            Color::FromBytes(25, 35, 80));
      break;
    case Ornamental::Tree:
    case Ornamental::none:
      Shape(s, "Trunk", o, PrimitiveType::Cylinder, {0, 0.5f, 0}, {0.18f, 0.5f, 0.18f},
            Color::FromBytes(130, 90, 60));
      WithLook(Shape(s, "Crown", o, PrimitiveType::Sphere, {0, 1.45f, 0}, {0.95f, 1.1f, 0.95f},
                     Color::FromBytes(60, 170, 70)),
               engine::MeshLook::Crown);
      break;
  }
  // Its income: a shower of coins over it.
  auto& income = Effect(s, "Income", o, {0, 2.2f, 0}, Color::FromBytes(255, 215, 60), 1.2f, false);
  income.main.startSize = 0.25f;
  o.AddComponent<CitysOrnamentsIncome>()->particleSystem = &income;
  o.SetActive(false);
  return o;
}

void BuildOrnaments(Scene& s, GameObject& city, CitysOrnaments& display) {
  GameObject& row = Empty(s, "Ornaments", city);
  int slot = 0;
  for (Ornamental kind : kOrnaments) display.OrnamentsList.push_back({kind, {}});
  for (int i = 0; i < kOrnamentsPerKind; ++i) {
    for (std::size_t k = 0; k < 4; ++k) {
      float x = kOrnamentFirstX + kOrnamentSpacing * static_cast<float>(slot++);
      // Leave the stand its place.
      if (x > kStandX - kStandGap && x < kStandX + kStandGap) {
        x += 2 * kStandGap;
        slot += static_cast<int>(2 * kStandGap / kOrnamentSpacing);
      }
      GameObject& o = BuildOrnament(s, row, kOrnaments[k], i, Local(x, 0, kOrnamentD));
      display.OrnamentsList[k].Ornaments.push_back(&o);
    }
  }
}

// The character venue: a mascot on a stand that grows fancier with its level; each level has
// its own boost effect.
void BuildStand(Scene& s, GameObject& city, VenueUpLvManager& venues, CitysObjTools& tools,
                VenueUpLvItems*& out) {
  GameObject& stand = Empty(s, "CharacterStand", city, Local(kStandX, 0, kOrnamentD));
  auto* items = stand.AddComponent<VenueUpLvItems>();
  items->venueType = venueType::character;
  static const Color mascot[kStandLevels] = {
      Color::FromBytes(255, 150, 200), Color::FromBytes(120, 200, 255),
      Color::FromBytes(255, 200, 80), Color::FromBytes(170, 120, 255),
      Color::FromBytes(255, 90, 90)};
  for (int lv = 0; lv < kStandLevels; ++lv) {
    GameObject& look = Empty(s, "Level" + std::to_string(lv + 1), stand);
    const float plinth = 0.25f + 0.12f * static_cast<float>(lv);
    const float width = 1.0f + 0.25f * static_cast<float>(lv);
    Shape(s, "Plinth", look, PrimitiveType::Cylinder, {0, plinth / 2, 0},
          {width, plinth / 2, width * 0.7f}, Color::FromBytes(240, 240, 250));
    Figure(s, "Mascot", look, {0, plinth, 0}, mascot[lv], 1.1f + 0.12f * static_cast<float>(lv));
    if (lv >= 2) {
      Shape(s, "ArchLeft", look, PrimitiveType::Cylinder, {-width / 2, 1.3f, 0},
            {0.08f, 1.3f, 0.08f}, Color::FromBytes(255, 220, 90));
      Shape(s, "ArchRight", look, PrimitiveType::Cylinder, {width / 2, 1.3f, 0},
            {0.08f, 1.3f, 0.08f}, Color::FromBytes(255, 220, 90));
      Shape(s, "ArchTop", look, PrimitiveType::Cube, {0, 2.6f, 0}, {width + 0.1f, 0.12f, 0.12f},
            Color::FromBytes(255, 220, 90));
    }
    if (lv >= 4) {
      Shape(s, "Star", look, PrimitiveType::Sphere, {0, 2.9f, 0}, {0.4f, 0.4f, 0.4f},
            Color::FromBytes(255, 240, 120));
    }
    items->UpgradeItems.push_back(&look);
    // The boost effect of this level: confetti of the mascot's colour.
    auto& cheer =
        Effect(s, "Cheer" + std::to_string(lv + 1), stand, {0, 2.4f, 0}, mascot[lv], 1.0f, true);
    cheer.main.startSpeed = 3.5f;
    cheer.main.startSize = 0.22f;
    cheer.main.style = engine::ParticleStyle::Firework;
    tools.particleSystem.push_back({static_cast<lvType>(lv), &look, &cheer});
  }
  items->Upgradeparticle =
      &Effect(s, "UpgradeBurst", stand, {0, 1.5f, 0}, Color::FromBytes(255, 255, 200), 1.0f, false);
  venues.venueUpLvItems.push_back(items);
  out = items;
}

// ---------------------------------------------------------------- the static set

// What keeps the still street from looking deserted: people standing about on the promenade,
// a litter bin, a bit of litter in the gutter and, on every other block, a car parked
// at the near kerb. Looks only: no box, no tag, nothing the rules or a tap can meet, and placed
// by the block's number, so every start shows the same street.
void BuildStillStreetLife(Scene& s, GameObject& block, const Palette& p, const BlockDesign& d,
                          int b) {
  // Two people a little apart, in the houses' colours (as the passers-by wear them).
  const float people[3][2] = {{-4.6f, 3.1f}, {-1.5f, 4.8f}, {-5.6f, 0.9f}};
  for (int i = 0; i < 2; ++i) {
    const float along = people[b % 3][i];
    const float height = 0.92f + 0.08f * static_cast<float>((b + i) % 3);
    Figure(s, "Stander" + std::to_string(i), block, At(along, 0.1f, 1.75f + 0.3f * i),
           p.facades[(b + 2 * i + 1) % 4], height);
  }
  // A litter bin on the promenade against the houses, across from the second lamp.
  GameObject& bin = Empty(s, "Bin", block, At(d.lampS[1] - 0.5f, 0.1f, 2.2f));
  Shape(s, "Can", bin, PrimitiveType::Cylinder, {0, 0.3f, 0}, {0.36f, 0.3f, 0.36f},
        Color::FromBytes(50, 120, 80));
  Shape(s, "Lid", bin, PrimitiveType::Cylinder, {0, 0.62f, 0}, {0.4f, 0.03f, 0.4f},
        Color::FromBytes(35, 85, 55));
  // A little litter in the far gutter, the smallest kinds, lying as the street's own does.
  for (int i = 0; i < 2; ++i) {
    const GarbageLook& look = LookOf((b + 2 * i) % 4);
    const bool tall = look.shape == PrimitiveType::Cylinder || look.shape == PrimitiveType::Capsule;
    const Vector3 scale{look.size.x, tall ? look.size.y / 2 : look.size.y, look.size.z};
    GameObject& g =
        WithLook(Shape(s, std::string("Litter") + std::to_string(i), block, look.shape,
                       At(-5.0f + 6.5f * i + 0.7f * (b % 3), look.size.y / 2, 1.05f - 0.2f * i),
                       scale, look.color),
                 FigureOf((b + 2 * i) % 4));
    if (look.tilt != 0) g.transform().SetLocalEulerAngles({0, 0, look.tilt});
  }
  if (b % 2 == 0) return;
  // The parked car, nose to the east, by the near kerb.
  static const Color bodies[] = {Color::FromBytes(80, 140, 230), Color::FromBytes(235, 235, 240),
                                 Color::FromBytes(230, 80, 70)};
  GameObject& car = Empty(s, "ParkedCar", block, At(1.2f - 2.0f * (b % 3), 0, -0.72f));
  const Vector3 body{2.1f, 0.5f, 1.0f};
  const float wheel = 0.24f;
  Shape(s, "Body", car, PrimitiveType::Cube, {0, wheel + body.y / 2, 0}, body, bodies[(b / 2) % 3]);
  Shape(s, "Cabin", car, PrimitiveType::Cube, {-0.15f, wheel + body.y + 0.2f, 0},
        {1.1f, 0.4f, 0.9f}, Color::FromBytes(245, 245, 248));
  Shape(s, "Glass", car, PrimitiveType::Cube, {0.41f, wheel + body.y + 0.22f, 0},
        {0.04f, 0.26f, 0.78f}, Color::FromBytes(90, 160, 220));
  Axles(s, car, 0.65f, wheel, body.z);
}

void BuildSet(Scene& s, GameObject& city, const Palette& p, Color hill) {
  GameObject& set = Empty(s, "Set", city);
  const float length = kStreetEast - kStreetWest;
  const float midX = (kStreetEast + kStreetWest) / 2;
  Shape(s, "Road", set, PrimitiveType::Cube, Local(midX, 0.01f, 0),
        {length, 0.04f, kRoadFar - kRoadNear}, kAsphalt);
  Shape(s, "FarKerb", set, PrimitiveType::Cube, Local(midX, 0.08f, kRoadFar),
        {length, 0.16f, kKerb * 2}, kKerbColor);
  Shape(s, "Promenade", set, PrimitiveType::Cube,
        Local(midX, 0.05f, (kRoadFar + kPromenadeFar) / 2),
        {length, 0.1f, kPromenadeFar - kRoadFar}, p.promenade);
  // The two tunnels the street runs through, their mouths toward the vehicle.
  for (int t = 0; t < 2; ++t) {
    const bool west = t == 0;
    GameObject& tunnel = Empty(s, west ? "WestTunnel" : "EastTunnel", set,
                               Local(west ? kWestTunnelX : kEastTunnelX, 0, 0.6f));
    // A hill of the world's own ground with a stone portal where the road goes in.
    Shape(s, "Hill", tunnel, PrimitiveType::Cube, {0, kTunnelHeight / 2, 0},
          {kTunnelLength, kTunnelHeight, 7.6f}, hill);
    Shape(s, "Crest", tunnel, PrimitiveType::Sphere, {0, kTunnelHeight, 0},
          {kTunnelLength * 0.9f, 2.2f, 6.8f}, hill);
    const float mouth = (west ? 1 : -1) * (kTunnelLength / 2 + 0.05f);
    Shape(s, "Portal", tunnel, PrimitiveType::Cube, {mouth, 1.7f, -0.6f}, {0.1f, 3.4f, 4.2f},
          kTunnelStone);
    Shape(s, "Mouth", tunnel, PrimitiveType::Cube, {mouth * 1.004f, 1.4f, -0.6f},
          {0.06f, 2.8f, 3.3f}, kTunnelMouth);
    // The east tunnel's far mouth, where the still street comes out.
    if (!west) {
      Shape(s, "FarPortal", tunnel, PrimitiveType::Cube, {-mouth, 1.7f, -0.6f}, {0.1f, 3.4f, 4.2f},
            kTunnelStone);
      Shape(s, "FarMouth", tunnel, PrimitiveType::Cube, {-mouth * 1.004f, 1.4f, -0.6f},
            {0.06f, 2.8f, 3.3f}, kTunnelMouth);
    }
  }
  // The still street beyond the east tunnel: blocks' looks in turn, abutting as the moving
  // blocks do, so the street reads as one from the tunnel's far mouth on.
  GameObject& still = Empty(s, "StillStreet", set);
  for (int b = 0; b < kStillBlocks; ++b) {
    const float x = kStillStart + kBlockLength * (static_cast<float>(b) + 0.5f);
    GameObject& block = Empty(s, "StillBlock" + std::to_string(b), still, Local(x, 0, 0));
    BuildStreetLook(s, block, p, DesignOf(b % kBlockDesigns), false);
    BuildStillStreetLife(s, block, p, DesignOf(b % kBlockDesigns), b);
  }
}

// ---------------------------------------------------------------- the cleaner

// One cleaner for every world: the street lies in the same place in each, and the tools level
// of the current world picks the machine on show.
CleanerVehicles& BuildCleaner(Scene& s, GameObject& city, const std::vector<MashTypeL>& pickups,
                              std::vector<engine::Ref<engine::Animator>>& anims,
                              CitysCleaner*& out) {
  GameObject& stop = Empty(s, "CleanerStop", city, {kVehicleX, kGroundY, kRoadZ});
  GameObject& cleanerObj = Empty(s, "Cleaner", stop);
  auto* cleaner = cleanerObj.AddComponent<CitysCleaner>();
  cleaner->GarbageType = pickups;
  cleanerObj.AddComponent<engine::BoxCollider>(kSweepSize,
                                               Vector3(0, kSweepSize.y / 2, kSweepCentreD));
  cleanerObj.AddComponent<engine::Rigidbody>()->isKinematic = true;
  for (int level = 1; level <= kToolsLevels; ++level) {
    anims.push_back(&BuildVehicle(s, cleanerObj, level));
  }
  auto& coins =
      Effect(s, "CoinBurst", cleanerObj, {0, 2.0f, 0}, Color::FromBytes(255, 215, 50), 0.5f, false);
  coins.main.startSize = 0.3f;
  cleaner->CoinParticleSystem = &coins;
  out = cleaner;
  return *cleanerObj.AddComponent<CleanerVehicles>();
}

// ---------------------------------------------------------------- one world

// What every world's city shares, for the recipes.
struct Shared {
  std::vector<engine::Ref<engine::Animator>> vehicles;
  engine::Ref<CleanerVehicles> shown;
};

void BuildWorld(GameObject& city, int world, const std::vector<const engine::Template*>& blockSet,
                const Shared& shared) {
  Scene& s = city.scene();
  const Palette& p = PaletteOf(world);
  const SecenesType type = static_cast<SecenesType>(world + 1);
  city.transform().SetLocalPosition(kCityRoot);
  // The managers first: what the city's parts look up when they start must be there.
  auto* tools = city.AddComponent<CitysObjTools>();
  city.AddComponent<CitysOrnamentlsManager>()->scenesType = type;
  auto* venues = city.AddComponent<VenueUpLvManager>();
  venues->scenesType = type;
  city.AddComponent<CitysGarbageManager>();
  tools->emoji = {"Emoji/Happy", "Emoji/Sorry"};
  tools->CityObj = blockSet;
  tools->PlayerAnim = shared.vehicles;
  tools->Root = &city;
  auto* conveyor = city.AddComponent<StreetConveyor>();
  conveyor->tools = tools;
  conveyor->vehicles = shared.shown;
  conveyor->metresPerAnimSpeed = kStreetMetresPerAnimSpeed;

  BuildSet(s, city, p, Mix(scene::LookOf(type).ground, kHillShade, kHillShadeShare));
  Zone(s, Citys::kSpawnZoneTag, city, kRootX + kSpawnZoneX, kSpawnZoneWidth);
  Zone(s, Citys::kRemovalZoneTag, city, kRemovalZoneWorldX, kRemovalZoneWidth);
  Zone(s, CitysHouse::kRemovalZoneTag, city, kHouseZoneWorldX, 0.6f);

  // The big boost's firework over the street.
  GameObject& fireworks = Empty(s, "Maxparticle", city, Local(kVehicleX, 7, 3));
  auto& burst = Effect(s, "Burst", fireworks, {0, 0, 0}, Color::FromBytes(255, 220, 80), 2, true);
  burst.main.startSize = 0.9f;
  burst.main.startSpeed = 5;
  burst.main.style = engine::ParticleStyle::Firework;
  tools->Maxparticle = &burst;

  auto* display = city.AddComponent<CitysOrnaments>();
  BuildOrnaments(s, city, *display);
  VenueUpLvItems* stand = nullptr;
  BuildStand(s, city, *venues, *tools, stand);
}

// ---------------------------------------------------------------- UI

GameObject& UiNode(Scene& s, GameObject& parent, const std::string& name) {
  if (engine::Transform* t = parent.transform().Find(name)) return t->gameObject();
  GameObject& g = s.CreateObject(name, &parent.transform());
  g.AddComponent<engine::RectTransform>();
  return g;
}

engine::Text& UiText(Scene& s, GameObject& parent, const char* name, Vector2 at, Vector2 size,
                     int fontSize, engine::TextAnchor align, Color color = {1, 1, 1, 1}) {
  GameObject& g = s.CreateObject(name, &parent.transform());
  auto* rt = g.AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  auto* text = g.AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->alignment = align;
  text->color = color;
  text->raycastTarget = false;
  return *text;
}

engine::Button& RoundButton(Scene& s, GameObject& column, const char* name, const char* caption,
                            Color color) {
  const int index = column.transform().childCount();
  GameObject& g = s.CreateObject(name, &column.transform());
  auto* rt = g.AddComponent<engine::RectTransform>();
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta(kRoundButtonSize);
  rt->SetAnchoredPosition({0, -kColumnStep * static_cast<float>(index)});
  auto* image = g.AddComponent<engine::Image>();
  image->sprite = "bubble";
  image->color = color;
  auto* button = g.AddComponent<engine::Button>();
  button->targetGraphic = image;
  // The caption along the bottom, the boost's icon above it, as on the panel's side buttons.
  UiText(s, g, "Caption", {0, -44}, {kRoundButtonSize.x, 44}, 26, engine::TextAnchor::MiddleCenter)
      .text = caption;
  UiText(s, g, "Icon", {0, 18}, {90, 90}, 64, engine::TextAnchor::MiddleCenter).text =
      icons::kBoost;
  return *button;
}

GameObject& Column(Scene& s, GameObject& panel, const char* name, bool right) {
  if (engine::Transform* t = panel.transform().Find(name)) return t->gameObject();
  GameObject& g = s.CreateObject(name, &panel.transform());
  auto* rt = g.AddComponent<engine::RectTransform>();
  const float side = right ? 1.0f : 0.0f;
  rt->SetAnchors({side, 1}, {side, 1});
  rt->SetPivot({side, 1});
  rt->SetSizeDelta({kRoundButtonSize.x, kColumnStep * 5});
  rt->SetAnchoredPosition({right ? -kColumnInset : kColumnInset, kColumnTop});
  return g;
}

// The venue-stands popup as the panel lays popups out: a dimmed screen, a card with the
// rows' container and a close button. Made here only where the panel has not made it.
GameObject& VenueStandsPopUp(Scene& s, GameObject& panel) {
  if (engine::Transform* t = panel.transform().Find("venueStandsPopUp")) return t->gameObject();
  GameObject& popup = s.CreateObject("venueStandsPopUp", &panel.transform());
  auto* rt = popup.AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  popup.AddComponent<engine::Image>()->color = {0, 0, 0, 0.55f};
  GameObject& card = s.CreateObject("Card", &popup.transform());
  auto* crt = card.AddComponent<engine::RectTransform>();
  crt->SetSizeDelta(kCardSize);
  auto* bg = card.AddComponent<engine::Image>();
  bg->sprite = "Round";
  bg->color = Color::FromBytes(255, 250, 240);
  UiText(s, card, "Title", {0, kCardSize.y / 2 - 70}, {800, 90}, 56,
         engine::TextAnchor::MiddleCenter, Color::FromBytes(60, 60, 80))
      .text = "Street decorations";
  GameObject& content = s.CreateObject("Content", &card.transform());
  auto* content_rt = content.AddComponent<engine::RectTransform>();
  content_rt->SetAnchors({0, 0}, {1, 1});
  content_rt->SetSizeDelta({-60, -200});
  content_rt->SetAnchoredPosition({0, -40});
  GameObject& close = s.CreateObject("Close", &popup.transform());
  auto* closeRt = close.AddComponent<engine::RectTransform>();
  closeRt->SetSizeDelta({120, 120});
  closeRt->SetAnchoredPosition({kCardSize.x / 2 - 30, kCardSize.y / 2 - 30});
  auto* closeImage = close.AddComponent<engine::Image>();
  closeImage->sprite = "Round";
  closeImage->color = Color::FromBytes(230, 70, 70);
  close.AddComponent<engine::Button>()->targetGraphic = closeImage;
  UiText(s, close, "Caption", {0, 0}, {120, 120}, 56, engine::TextAnchor::MiddleCenter).text = "X";
  popup.SetActive(false);

  // What the main panel's open and close do for this popup.
  engine::Ref<GameObject> ref(&popup);
  close.GetComponent<engine::Button>()->onClick.AddListener([ref] {
    if (!ref) return;
    MainPanelController::IsCurrentPanel = false;
    ref->SetActive(false);
    if (CitysOrnamentlsManager* m = CitysOrnamentlsManager::Instances) {
      if (m->OrnamentalPlayParticleEvent.HasListeners()) {
        m->OrnamentalPlayParticleEvent.Raise();
        m->OrnamentalPlayParticleEvent.Clear();
      }
    }
  });
  return popup;
}

void OpenButton(Scene& s, GameObject& panel, GameObject& popup) {
  GameObject& column = Column(s, panel, "LeftButtons", false);
  if (column.transform().Find("OrnamentalBtn")) return;
  engine::Button& button =
      RoundButton(s, column, "OrnamentalBtn", "Decor", Color::FromBytes(120, 90, 230));
  engine::Ref<GameObject> ref(&popup);
  button.onClick.AddListener([ref] {
    if (!ref) return;
    MainPanelController::IsCurrentPanel = true;
    ref->SetActive(true);
  });
}

// A row of the popup, named `name` + "Row", with its button `name` + `button`.
GameObject& Row(Scene& s, GameObject& content, int index, const char* title, Color accent,
                engine::Text*& lv, engine::Text*& price, engine::Button*& buy, const char* name,
                const char* button, const char* caption) {
  GameObject& row = s.CreateObject(std::string(name) + "Row", &content.transform());
  auto* rt = row.AddComponent<engine::RectTransform>();
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta(kRowSize);
  rt->SetAnchoredPosition({0, kRowsTop - kRowStep * static_cast<float>(index)});
  auto* bg = row.AddComponent<engine::Image>();
  bg->sprite = "Round";
  bg->color = Color::FromBytes(240, 236, 226);
  UiText(s, row, "Title", {-200, 28}, {420, 70}, 44, engine::TextAnchor::MiddleLeft,
         Color::FromBytes(50, 50, 70))
      .text = title;
  lv = &UiText(s, row, "Lv", {-200, -40}, {420, 60}, 38, engine::TextAnchor::MiddleLeft,
               Color::FromBytes(90, 90, 110));
  GameObject& b = s.CreateObject(std::string(name) + button, &row.transform());
  auto* brt = b.AddComponent<engine::RectTransform>();
  brt->SetSizeDelta({300, 120});
  brt->SetAnchoredPosition({260, 0});
  auto* image = b.AddComponent<engine::Image>();
  image->sprite = "Round";
  image->color = accent;
  buy = b.AddComponent<engine::Button>();
  buy->targetGraphic = image;
  UiText(s, b, "Caption", {0, 28}, {280, 60}, 34, engine::TextAnchor::MiddleCenter).text = caption;
  price = &UiText(s, b, "LvPrice", {0, -26}, {280, 60}, 40, engine::TextAnchor::MiddleCenter);
  return row;
}

void BuildRows(Scene& s, GameObject& content) {
  struct Recipe {
    Ornamental kind;
    const char* title;
    Color accent;
  };
  const Recipe recipes[4] = {
      {Ornamental::Ballon, "Balloons", Color::FromBytes(240, 90, 110)},
      {Ornamental::SnackCar, "Snack carts", Color::FromBytes(240, 160, 50)},
      {Ornamental::Security, "Security", Color::FromBytes(70, 110, 200)},
      {Ornamental::Tree, "Trees", Color::FromBytes(70, 170, 90)},
  };
  for (int i = 0; i < 4; ++i) {
    engine::Text* lv = nullptr;
    engine::Text* price = nullptr;
    engine::Button* buy = nullptr;
    GameObject& row = Row(s, content, i, recipes[i].title, recipes[i].accent, lv, price, buy,
                          OrnamentalName(recipes[i].kind), "BuyBtn", "Buy");
    // The price jolts sideways when the player cannot pay it.
    auto* shake = price->gameObject().AddComponent<Shake>();
    shake->shakeType = ShakeType::POSITION;
    shake->duration = kPriceShakeSeconds;
    shake->strength = kPriceShakeStrength;
    shake->vibrato = kPriceShakeVibrato;
    auto* item = row.AddComponent<OrnamentalItem>();
    item->OrnamentalType = recipes[i].kind;
    item->NoColor = {"NoColor", {0.55f, 0.55f, 0.55f, 1}, "", engine::Surface::Greyed};
    item->Lv = lv;
    item->LvPrice = price;
    item->LvBttton = buy;
    buy->onClick.AddListener([ref = engine::Ref<OrnamentalItem>(item)] {
      if (ref) ref->OnClick();
    });
  }
  engine::Text* lv = nullptr;
  engine::Text* action = nullptr;
  engine::Button* upgrade = nullptr;
  GameObject& row = Row(s, content, 4, "Mascot stand", Color::FromBytes(160, 90, 220), lv, action,
                        upgrade, "Character", "UpgradeBtn", "Free");
  auto* venue = row.AddComponent<VenueStandRow>();
  venue->venueType = venueType::character;
  venue->levels = kStandLevels;
  venue->Lv = lv;
  venue->Action = action;
  venue->UpgradeButton = upgrade;
  upgrade->onClick.AddListener([ref = engine::Ref<VenueStandRow>(venue)] {
    if (ref) ref->OnClick();
  });
}

// The city boost button is the main panel's: a strong pulse if the player allows vibration,
// then the tap boost.
void BoostTap() {
  if (MainPanel::Instance) MainPanel::Instance->AllCarsSpeedOpen();
}

void BuildUi(Scene& s, GameObject& uiRoot, CityParts& parts) {
  GameObject& panel = UiNode(s, uiRoot, "MainPanel");
  GameObject& right = Column(s, panel, "RightButtons", true);
  engine::Button& boost =
      RoundButton(s, right, "CityBoostBtn", "Boost", Color::FromBytes(255, 140, 30));
  boost.onClick.AddListener(BoostTap);
  parts.boostButton = &boost.gameObject();

  // The columns go under the popups, which cover them while open.
  Column(s, panel, "LeftButtons", false);
  GameObject& popup = VenueStandsPopUp(s, panel);
  popup.AddComponent<OrnamentalPopUp>();
  OpenButton(s, panel, popup);
  engine::Transform* content = popup.transform().Find("Card/Content");
  if (!content) {
    throw std::logic_error("the venue-stands popup has no Card/Content to hold the city's rows");
  }
  BuildRows(s, content->gameObject());
  parts.popup = &popup;
  parts.content = &content->gameObject();
}

}  // namespace

CityWorldParts FindCityWorld(GameObject& worldRoot) {
  CityWorldParts parts;
  parts.root = &worldRoot;
  parts.tools = worldRoot.GetComponent<CitysObjTools>();
  parts.ornaments = worldRoot.GetComponent<CitysOrnamentlsManager>();
  parts.display = worldRoot.GetComponent<CitysOrnaments>();
  parts.venues = worldRoot.GetComponent<VenueUpLvManager>();
  parts.conveyor = worldRoot.GetComponent<StreetConveyor>();
  if (engine::Transform* t = worldRoot.transform().Find("CharacterStand")) {
    parts.stand = t->gameObject().GetComponent<VenueUpLvItems>();
  }
  return parts;
}

CityParts BuildCity(Scene& s, engine::TemplateLibrary& templates, GameObject* uiRoot,
                    const CityOptions& options) {
  CityParts parts;
  NumberTemplate(templates);
  std::vector<MashTypeL> pickups;
  for (int k = 0; k < kGarbageTypeCount; ++k) {
    pickups.push_back({static_cast<GarbageType>(k), &PickupTemplate(templates, k)});
  }

  GameObject& root = s.CreateObject("City");
  parts.root = &root;
  parts.countdown = root.AddComponent<CitysTimeCountDown>();
  Shared shared;
  shared.shown = &BuildCleaner(s, root, pickups, shared.vehicles, parts.cleaner);

  // Each world's city is a template, made the first time that world is shown.
  auto* switcher = root.AddComponent<CityWorlds>();
  const int worlds = std::clamp(options.worlds, 1, 4);
  for (int w = 0; w < worlds; ++w) {
    std::vector<const engine::Template*> blockSet;
    for (int d = 0; d < kBlockDesigns; ++d) blockSet.push_back(&BlockTemplate(templates, w, d));
    const std::string name = "City_World_" + std::to_string(w + 1);
    auto tmpl = std::make_shared<engine::Template>(
        name, [w, blockSet, shared](GameObject& city) { BuildWorld(city, w, blockSet, shared); });
    switcher->templates[static_cast<std::size_t>(w)] =
        &templates.Add("City/World_" + std::to_string(w + 1), std::move(tmpl));
  }
  parts.switcher = switcher;
  if (options.ui && uiRoot) BuildUi(s, *uiRoot, parts);
  return parts;
}

}  // namespace scene
