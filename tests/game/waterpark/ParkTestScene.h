// A small water park for the park's tests: six stages side by side, each a straight walk along
// +x with its zones (Queue, DeathTrigger, Jump, EndGame, Destroy) on its own layer, a ride
// boat that sails through the stage's ride-start zone, simple visitor and replacement-figure
// templates, the two side queues, and the services the rules read (an in-memory save, the
// shipped tables). Stage i sits at z = 10 i.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FolderResourceLoader.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/present/Animator.h"
#include "engine/present/HudText.h"
#include "engine/present/ParticleSystem.h"
#include "engine/save/MemorySaveStore.h"
#include "engine/tween/PathTween.h"
#include "game/economy/MainPanelController.h"
#include "game/frame/ResourcesManager.h"
#include "game/presentation/Rotation.h"
#include "game/presentation/ScenesManager.h"
#include "game/tables/DataController.h"
#include "game/waterpark/LVController.h"
#include "game/waterpark/PlayerDeathController_LV.h"
#include "game/waterpark/PlayerManager.h"
#include "game/waterpark/PlayerWaterPark_LV.h"
#include "game/waterpark/QueuePlayerLeft.h"
#include "game/waterpark/QueuePlayerRight.h"
#include "game/waterpark/SendPayerEvents.h"
#include "game/waterpark/WaterParkWordManager.h"
#include "support/SceneFixture.h"

namespace parktest {

using engine::GameObject;
using engine::Vector3;

// Where things are along a stage's walk (x), and how fast visitors go.
inline constexpr float kQueueX = 4;
// A visitor starts at x = 0 and meets the zones in rising x: Queue 4, DeathTrigger 8, Jump 10,
// EndGame 14, Destroy 18. Keep that order when moving one, since the stage rules follow from it.
inline constexpr float kDeathX = 8;
inline constexpr float kJumpX = 10;
inline constexpr float kEndGameX = 14;
inline constexpr float kDestroyX = 18;
// Well past the Destroy zone, so the path is still running when a walker gets there. The full 40
// units take a visitor 20 s at kWalkSpeed.
inline constexpr float kWalkEndX = 40;
inline constexpr float kWalkSpeed = 2;
// The replacement figures walk below the visitors' path, from here.
inline constexpr float kFigureStartX = 10;
// The first four zones are one unit high around y = 0, so a figure at this height passes below
// them and meets just the taller Destroy zone.
inline constexpr float kFigureY = -1;

// Stage 1 lies at z = 0 and stage 6 at z = 50. The zones are 2 deep, so those of neighbouring
// stages stay well apart.
inline float StageZ(int stage) {
  return 10.0f * static_cast<float>(stage);
}

// The defaults give the full park. Build keeps a copy in `options`, because BuildStageRoot and
// BuildZones read the member and not Build's argument.
struct ParkOptions {
  // The scene editor's state of each stage; stage 1 is there from the start.
  std::array<LVState, 6> editorStates = {LVState::Default, LVState::UnBuild, LVState::UnBuild,
                                         LVState::UnBuild, LVState::UnBuild, LVState::UnBuild};
  // Turning this off also leaves out the ride-start zones and the boats, whatever `boats` says,
  // because BuildZones returns before it makes any of them.
  bool zones = true;          // the stage zones along the walk
  bool boats = true;          // a boat through each stage's ride-start zone
  bool sideQueueEnds = true;  // the end-of-line triggers of the side queues
  // A stage beyond this number gets no root, controller, flag or effects, but its spawn points,
  // templates and zones are still made.
  int stageRoots = 6;         // how many stage roots the park has
};

// One stage as the tests reach it.
struct StageParts {
  // These are plain pointers to objects the scene owns. After NewScene they must not be used until
  // Build has filled them again.
  GameObject* root = nullptr;
  LVController* controller = nullptr;
  GameObject* flag = nullptr;
  engine::ParticleSystem* smoke = nullptr;
  engine::ParticleSystem* speed = nullptr;
  GameObject* fireworks = nullptr;
  engine::Animator* frameAnima = nullptr;
  Rotation* frameRotation = nullptr;
  GameObject* pointRoot = nullptr;
  GameObject* deathPointRoot = nullptr;
  // Zones (nullptr without zones); the far zones are off the walk, for handler calls by hand.
  std::array<GameObject*, 6> zone{};  // Queue, DeathTrigger, Jump, EndGame, Destroy, Veer
  GameObject* rideStart = nullptr;
  SendPayerEvents* rideStartEvents = nullptr;
  std::array<engine::ParticleSystem*, 2> rideSplash{};
};

// The values index StageParts::zone, kZoneTags and the x positions in BuildZones, so a new zone
// has to take the same place in all of them.
enum Zone { kQueue = 0, kDeath, kJump, kEndGame, kDestroy, kVeer };
inline constexpr const char* kZoneTags[] = {"Queue",   "DeathTrigger", "Jump",
                                            "EndGame", "Destroy",      "Veer"};

// Gives an empty path when the variable is unset. The fixture then makes no loader, and SetUp
// skips the test.
inline std::filesystem::path ShippedDataDir() {
  const char* dir = std::getenv("TYCOON_DATA_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

// `stage` must be 0 to 5, as nothing checks it. The constructor defines these names as layers
// before BuildZones looks them up.
inline const char* LayerName(int stage) {
  static const char* const names[] = {"3D-Trigger-Lv1", "3D-Trigger-Lv2", "3D-Trigger-Lv3",
                                      "3D-Trigger-Lv4", "3D-Trigger-Lv5", "3D-Trigger-Lv6"};
  return names[stage];
}

// A test first writes its save values and table rows, then calls Build, then runs frames. To run
// several cases in one test, call NewScene before each further Build.
class ParkFixture : public testsupport::SceneFixture {
 protected:
  ParkFixture() {
    data = ShippedDataDir();
    if (!data.empty()) loader = std::make_unique<engine::FolderResourceLoader>(data);
    for (int i = 0; i < 6; ++i) engine::LayerMask::Define(LayerName(i));
    NewScene();
  }

  // A fresh game: an empty scene (which resets every static), an empty save, the shipped
  // tables and the generator seeded.
  void NewScene() {
    // Destroyed first on purpose: assigning over the old scene would construct the new one while
    // the old one still lived, and the old teardown would then run after the statics were reset.
    scene.reset();
    scene = std::make_unique<engine::Scene>();
    // The fixed seed makes random choices, such as who falls, come out the same in each run.
    engine::Random::InitState(12345);
    // Emptied in place, so anything a test saved before NewScene is gone. Save values belong
    // between NewScene and Build.
    store = engine::MemorySaveStore();
    engine::Services::SetSave(&store);
    if (loader) {
      ResourcesManager::SetLoader(loader.get());
      DataController::Instance().Init();
    }
  }
  ~ParkFixture() override {
    // The scene is a member of the base class and would otherwise outlive this class's save store
    // and templates, which it refers to. It goes first, while the save is still registered, and
    // the save is unregistered last.
    scene.reset();
    engine::Services::SetSave(nullptr);
  }

  void SetUp() override {
    // An unset variable skips the test, while a set one whose folder lacks ExcelData fails it
    // below. Either way the test body does not run.
    if (data.empty()) GTEST_SKIP() << "TYCOON_DATA_DIR is not set (ctest sets it)";
    ASSERT_TRUE(std::filesystem::is_directory(data / "ExcelData"))
        << data / "ExcelData"
        << " is missing: build the tycoon_data target";
  }

  // Builds the park; the first frame (creation and first-active steps) is the caller's.
  void Build(const ParkOptions& o = {}) {
    options = o;
    engine::Scene& s = *scene;
    engine::Scene::BuildScope build(s);
    // Must come before the manager is filled, since its lists take the addresses of the templates
    // made here.
    MakeTemplates();

    GameObject& world = s.CreateObject("World_1");
    // Must match the World_1 ending of the save keys that SetLevel, Coins and Progress use.
    world.AddComponent<ScenesManager>()->secenesType = SecenesType::World_1;
    worldEffect = world.AddComponent<engine::ParticleSystem>();
    worldEffect->main.playOnAwake = false;

    GameObject& park = s.CreateObject("WaterPark");
    hud = park.AddComponent<engine::HudText>();
    wordManager = park.AddComponent<WaterParkWordManager>();
    wordManager->HUDRoot = hud;

    GameObject& players = s.CreateObject("Players");
    manager = players.AddComponent<PlayerManager>();
    // Each pass adds one entry to the manager's point, visitor and figure lists, so an entry's
    // position in them equals its stage number.
    for (int i = 0; i < 6; ++i) {
      StageParts& st = stages[static_cast<std::size_t>(i)];
      const float z = StageZ(i);
      if (i < o.stageRoots) BuildStageRoot(park, i);
      st.pointRoot = &s.CreateObject("Point" + std::to_string(i + 1), &players.transform());
      st.pointRoot->transform().SetPosition({0, 0, z});
      st.deathPointRoot =
          &s.CreateObject("DeathPoint" + std::to_string(i + 1), &players.transform());
      st.deathPointRoot->transform().SetPosition({kFigureStartX, kFigureY, z});
      manager->PointRoot.push_back({static_cast<LV>(i), st.pointRoot, st.deathPointRoot});
      // One template per stage, so a choice among a stage's visitors has a single outcome.
      manager->Player.push_back({static_cast<LV>(i), {&visitor[static_cast<std::size_t>(i)]}});
      manager->DeathPlayerPools.push_back(&figure[static_cast<std::size_t>(i)]);
      BuildZones(i);
    }
    queueRoot = &s.CreateObject("QueueRoot");
    // Ten units in front of stage 1 at z = 0, so the side queues stay clear of the stages' zones.
    queueRoot->transform().SetPosition({0, 0, -20});
    manager->QueueRoot = queueRoot;
    for (int t = 0; t < 4; ++t) {
      manager->QueuePlayerLeft.push_back(&sideLeft[static_cast<std::size_t>(t)]);
      manager->QueuePlayerRight.push_back(&sideRight[static_cast<std::size_t>(t)]);
    }
    if (o.sideQueueEnds) {
      for (int side = 0; side < 2; ++side) {
        GameObject& end = s.CreateObject(side == 0 ? "QueueEndLeft" : "QueueEndRight");
        end.transform().SetPosition({side == 0 ? -3.0f : 3.0f, 0, -20.0f});
        // The side visitors head for x = -10 or 10, so a trigger at -3 or 3 catches them on the
        // way.
        end.AddComponent<engine::BoxCollider>(Vector3(0.5f, 2, 2))->isTrigger = true;
        // The side visitors have a collider but no Rigidbody, so the trigger carries the body for
        // the pair. With the stage zones it is the other way round: the visitor brings it.
        end.AddComponent<engine::Rigidbody>()->isKinematic = true;
        if (side == 0) {
          end.AddComponent<QueuePlayerLeft>();
        } else {
          end.AddComponent<QueuePlayerRight>();
        }
      }
    }
  }

  StageParts& Stage(int i) { return stages[static_cast<std::size_t>(i)]; }
  // Needs a park built with zones, because the zone pointers are null without them.
  engine::Collider& ZoneCollider(int stage, Zone z) {
    return *Stage(stage).zone[static_cast<std::size_t>(z)]->GetComponent<engine::Collider>();
  }

  // The visitor parts, by the structure the rules expect.
  static PlayerWaterPark& Behaviour(GameObject& v) { return *PlayerManager::BehaviourOf(v); }
  // This and its neighbours dereference what the manager finds, so `v` must be the root of a
  // spawned visitor with its parts in place. Where that is not certain, ask the PlayerManager
  // function and check for null.
  static engine::Animator& Model(GameObject& v) { return *PlayerManager::ModelOf(v); }
  static engine::PathTween& Path(GameObject& v) { return *PlayerManager::PathOf(v); }
  static bool Shown(GameObject& v) { return PlayerManager::BodyShown(v); }
  static bool SpeedOn(GameObject& v) { return Behaviour(v).PlayerSpeedSystem->activeSelf(); }

  // Game-level shortcuts.
  void SetLevel(const char* prefix, int lv) { store.SetInt(std::string(prefix) + "World_1", lv); }
  void SetSpeedLv(int lv) { SetLevel("m_iSpeedLv_", lv); }
  void SetToolsLv(int lv) { SetLevel("m_iToolsLv_", lv); }
  // Falls back to 0, so a result of 0 can also mean that nothing was ever saved.
  float Coins() { return store.GetFloat("currentCoins_World_1", 0); }
  float Progress() { return store.GetFloat("percent_World_1", 0); }
  // Replaces a table row for the test (the shipped rows stay as they are otherwise).
  void SetCapacity(int toolsLv, float capacity) {
    // The capacity acts as the chance of a fall: 0 means nobody falls, and 2, being above 1, means
    // every rider does. The row counts only while the save is at `toolsLv`; a fresh save is at
    // level 1, hence SetCapacity(1, 2) in the run tests.
    DataController::Instance().CapacityDataList.Add(toolsLv, {toolsLv, capacity, 1});
  }
  void SetQueueCount(int speedLv, float count) {
    DataController::Instance().QueueDataList.Add(speedLv, {speedLv, count, 1});
  }

  // Spawns `n` visitors of `stage` at once and lets them start.
  std::vector<GameObject*> Spawn(int stage, int n) {
    std::vector<GameObject*> out;
    for (int k = 0; k < n; ++k) {
      // A new visitor joins the back of its stage's queue list, so it is picked up right after
      // each call. The returned pointers do not keep the visitors alive.
      manager->InstantiatePlayer(stage);
      out.push_back(manager->QueueList(stage).back().get());
    }
    Frames(1);
    return out;
  }

  // Children of `parent` alive now (not being destroyed).
  static int LiveChildren(GameObject& parent) {
    int n = 0;
    // An object marked for destruction can still be listed as a child, so it is counted as 0 here.
    for (auto* c : parent.transform().children()) n += c->gameObject().destroyRequested() ? 0 : 1;
    return n;
  }

  engine::MemorySaveStore store;
  std::filesystem::path data;
  std::unique_ptr<engine::FolderResourceLoader> loader;
  ParkOptions options;
  std::array<StageParts, 6> stages{};
  PlayerManager* manager = nullptr;
  WaterParkWordManager* wordManager = nullptr;
  engine::HudText* hud = nullptr;
  engine::ParticleSystem* worldEffect = nullptr;
  GameObject* queueRoot = nullptr;
  // Deques: a template's address must stay put while the scene refers to it.
  std::deque<engine::Template> visitor, figure, sideLeft, sideRight;

 private:
  // Makes a one-shot effect that stays silent until a rule plays it and stops after 0.3 s. A test
  // must therefore look often enough to catch it playing, as ParkRunTest does each frame for the
  // splash.
  static engine::ParticleSystem* Effect(GameObject& parent, const char* name) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    auto* ps = o.AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 0.3f;
    return ps;
  }

  void MakeTemplates() {
    // Clearing keeps the list index equal to the stage number on a second Build. It also destroys
    // the templates an earlier park points to, so that scene must already be gone.
    visitor.clear();
    figure.clear();
    sideLeft.clear();
    sideRight.clear();
    for (int i = 0; i < 6; ++i) {
      const float z = StageZ(i);
      // The function runs later, at each spawn, so `i` and `z` are captured by value. It lays out
      // the parts the manager looks up: path on the root, behaviour, collider and body on the
      // child, animator on the model below.
      visitor.emplace_back("Visitor_Lv" + std::to_string(i + 1), [i, z](GameObject& root) {
        engine::Scene& s = root.scene();
        auto* path = root.AddComponent<engine::PathTween>();
        path->waypoints = {{kWalkEndX, 0, z}};
        // Makes `speed` count as units a second, so the pace does not depend on the length of the
        // path.
        path->options.speedBased = true;
        path->speed = kWalkSpeed;
        GameObject& v = s.CreateObject("Player", &root.transform());
        PlayerWaterPark* b = AddPlayerWaterPark(v, i);
        v.AddComponent<engine::BoxCollider>(Vector3(0.2f, 0.5f, 0.2f));
        v.AddComponent<engine::Rigidbody>()->isKinematic = true;
        GameObject& model = s.CreateObject("Model", &v.transform());
        b->animator = model.AddComponent<engine::Animator>();
        s.CreateObject("Body", &model.transform());
        b->PlayerSpeedSystem = &s.CreateObject("SpeedSystem", &v.transform());
        b->QueuePlayerInSystem = Effect(v, "QueueIn");
        b->particleSystem = Effect(v, "Splash");
      });
      figure.emplace_back("Death_Lv" + std::to_string(i + 1), [i, z](GameObject& root) {
        engine::Scene& s = root.scene();
        auto* path = root.AddComponent<engine::PathTween>();
        // The target keeps the height of the start, so the figure walks level. From x = 10 it
        // needs about 4 s to reach the Destroy zone at 18.
        path->waypoints = {{kWalkEndX, kFigureY, z}};
        path->options.speedBased = true;
        path->speed = kWalkSpeed;
        GameObject& c = s.CreateObject("DeathPlayer", &root.transform());
        AddPlayerDeathController(c, i);
        c.AddComponent<engine::BoxCollider>(Vector3(0.2f, 0.5f, 0.2f));
        c.AddComponent<engine::Rigidbody>()->isKinematic = true;
        GameObject& model = s.CreateObject("Model", &c.transform());
        model.AddComponent<engine::Animator>();
      });
    }
    for (int t = 0; t < 4; ++t) {
      for (int side = 0; side < 2; ++side) {
        auto& list = side == 0 ? sideLeft : sideRight;
        const float endX = side == 0 ? -10.0f : 10.0f;
        // Unlike a stage visitor, a side visitor has its path and collider on the root itself and
        // no behaviour component.
        list.emplace_back(std::string(side == 0 ? "Left" : "Right") + std::to_string(t),
                          [endX](GameObject& root) {
                            auto* path = root.AddComponent<engine::PathTween>();
                            path->waypoints = {{endX, 0, -20.0f}};
                            path->options.speedBased = true;
                            path->speed = kWalkSpeed;
                            root.AddComponent<engine::BoxCollider>(Vector3(0.2f, 0.5f, 0.2f));
                            GameObject& model =
                                root.scene().CreateObject("Model", &root.transform());
                            model.AddComponent<engine::Animator>();
                          });
      }
    }
  }

  void BuildStageRoot(GameObject& park, int i) {
    engine::Scene& s = park.scene();
    StageParts& st = Stage(i);
    // Roots are created in stage order because the word manager finds them by child order.
    // ParkRunTest also collects these names to see which stages paid.
    GameObject& root = s.CreateObject("LV" + std::to_string(i + 1), &park.transform());
    st.root = &root;
    auto* c = root.AddComponent<LVController>();
    st.controller = c;
    c->LV = static_cast<LV>(i);
    // This is just the starting value. Once the save is read, UnBuild or Build gives way to the
    // saved state, or to UnBuild when nothing is saved, while Default stays.
    c->LVState = options.editorStates[static_cast<std::size_t>(i)];
    s.CreateObject("Build", &root.transform());
    s.CreateObject("Unbuild", &root.transform());
    st.flag = &s.CreateObject("Flag", &root.transform());
    // Starts hidden, so a flag seen in a test was switched on by the level-up rules or by the
    // test.
    st.flag->SetActive(false);
    c->LvStateFlag = st.flag;
    st.smoke = Effect(root, "Smoke");
    c->SmokeEffects = st.smoke;
    st.speed = Effect(root, "SpeedEffects");
    c->SpeedEffects = st.speed;
    st.fireworks = &s.CreateObject("Fireworks", &root.transform());
    st.fireworks->SetActive(false);
    c->FireworksEffects = st.fireworks;
    GameObject& frame = s.CreateObject("Frame", &root.transform());
    st.frameAnima = frame.AddComponent<engine::Animator>();
    st.frameRotation = frame.AddComponent<Rotation>();
    st.frameRotation->AType = RotationType::y;
    // Stage 6 turns twice as fast as the rest, so a rule that resets the speed to a fixed 1 would
    // show up there.
    st.frameRotation->speed = i == 5 ? 2.0f : 1.0f;
    c->FrameAnima = st.frameAnima;
    c->FrameStrategy = &frame;
  }

  void BuildZones(int i) {
    if (!options.zones) return;
    engine::Scene& s = *scene;
    StageParts& st = Stage(i);
    const float z = StageZ(i);
    // Listed in the order of enum Zone, as `k` indexes both. Veer sits at -50, behind the start of
    // the walk, so no visitor reaches it by itself.
    const float xs[] = {kQueueX, kDeathX, kJumpX, kEndGameX, kDestroyX, -50};
    for (int k = 0; k < 6; ++k) {
      GameObject& zone = s.CreateObject(std::string(kZoneTags[k]) + std::to_string(i + 1));
      zone.tag = kZoneTags[k];
      zone.layer = engine::LayerMask::NameToLayer(LayerName(i));
      zone.transform().SetPosition({xs[k], 0, z});
      // The Destroy zone reaches down to the replacement figures' walk.
      Vector3 size = k == kDestroy ? Vector3(0.5f, 4, 2) : Vector3(0.5f, 1, 2);
      // Wide enough not to be stepped over: at 1.5 times the pace and 10 frames a second a visitor
      // moves 0.3 a frame, less than the 0.5 width of the zone.
      zone.AddComponent<engine::BoxCollider>(size)->isTrigger = true;
      st.zone[static_cast<std::size_t>(k)] = &zone;
    }
    // The ride-start zone above the queue point, and a boat sailing through it every second.
    GameObject& start = s.CreateObject("RideStart" + std::to_string(i + 1));
    // At height 3 the zone spans 2.5 to 3.5, well above the visitors walking at 0, so the boat is
    // what enters it.
    start.transform().SetPosition({kQueueX, 3, z});
    start.AddComponent<engine::BoxCollider>(Vector3(0.5f, 1, 2))->isTrigger = true;
    st.rideStart = &start;
    st.rideStartEvents = start.AddComponent<SendPayerEvents>();
    st.rideStartEvents->lvWaterPark = static_cast<LvWaterPark>(i);
    // Has to equal the tag given to the boat below, or its passes would not count.
    st.rideStartEvents->Tags = "Boat";
    st.rideSplash = {Effect(start, "Splash0"), Effect(start, "Splash1")};
    st.rideStartEvents->particleSystem = {st.rideSplash[0], st.rideSplash[1]};
    if (options.boats) {
      GameObject& boat = s.CreateObject("Boat" + std::to_string(i + 1));
      boat.tag = "Boat";
      // The boat sails between x = 2 and x = 6 and is clear of the zone at both ends, so each
      // one-second leg enters it anew.
      boat.transform().SetPosition({kQueueX - 2, 3, z});
      boat.AddComponent<engine::BoxCollider>(Vector3(0.3f, 0.3f, 0.3f));
      boat.AddComponent<engine::Rigidbody>()->isKinematic = true;
      auto* sail = boat.AddComponent<engine::PathTween>();
      sail->waypoints = {{kQueueX + 2, 3, z}};
      sail->duration = 1;
      // -1 repeats without end, and Yoyo turns the boat round at each end instead of putting it
      // back at the start.
      sail->loops = -1;
      sail->loopType = engine::LoopType::Yoyo;
    }
  }
};

}  // namespace parktest
