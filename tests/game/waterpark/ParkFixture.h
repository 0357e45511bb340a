// The game's water park for the park's tests, made by the game's own builder with the options a
// test asks for, over the services the rules read: an in-memory save, the shipped tables and a
// seeded generator. A "World_1" root carries the world's particle effect, which a vehicle's pay
// point plays. The fixture finds each stage's parts (its controller's looks and effects, its
// zones by tag, its ride-start zone) so the tests can reach them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FolderResourceLoader.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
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
#include "game/waterpark/ParkStage.h"
#include "game/waterpark/PlayerManager.h"
#include "game/waterpark/PlayerWaterPark.h"
#include "game/waterpark/SendPayerEvents.h"
#include "game/waterpark/WaterParkWordManager.h"
#include "scene/ParkBuilder.h"
#include "support/SceneFixture.h"

namespace parktest {

using engine::GameObject;
using engine::Vector3;

// The zones of a stage, by tag.
enum Zone { kQueue = 0, kDeath, kJump, kEndGame, kDestroy, kVeer };
inline constexpr const char* kZoneTags[] = {"Queue",   "DeathTrigger", "Jump",
                                            "EndGame", "Destroy",      "Veer"};

// One stage as the tests reach it; parts a stage was built without stay null.
struct StageParts {
  GameObject* root = nullptr;
  LVController* controller = nullptr;
  GameObject* flag = nullptr;
  engine::ParticleSystem* smoke = nullptr;
  engine::ParticleSystem* speed = nullptr;
  GameObject* fireworks = nullptr;
  engine::Animator* frameAnima = nullptr;
  Rotation* frameRotation = nullptr;  // the spinning rides only
  GameObject* pointRoot = nullptr;
  GameObject* deathPointRoot = nullptr;
  std::array<GameObject*, 6> zone{};  // the first zone of each kind along the path
  SendPayerEvents* rideStartEvents = nullptr;
  std::array<engine::ParticleSystem*, 2> rideSplash{};
};

inline std::filesystem::path ShippedDataDir() {
  const char* dir = std::getenv("TYCOON_DATA_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

class ParkFixture : public testsupport::SceneFixture {
 protected:
  ParkFixture() {
    data = ShippedDataDir();
    // Templates loaded by path (the coin-up label) come from the fixture's library.
    if (!data.empty()) loader = std::make_unique<engine::FolderResourceLoader>(data, &templates);
    NewScene();
  }

  // A fresh game: an empty scene (which resets every static), an empty save, the shipped
  // tables and the generator seeded.
  void NewScene() {
    scene.reset();
    scene = std::make_unique<engine::Scene>();
    engine::Random::InitState(12345);
    store = engine::MemorySaveStore();
    engine::Services::SetSave(&store);
    if (loader) {
      ResourcesManager::SetLoader(loader.get());
      DataController::Instance().Init();
    }
  }
  ~ParkFixture() override {
    scene.reset();
    engine::Services::SetSave(nullptr);
  }

  void SetUp() override {
    if (data.empty()) GTEST_SKIP() << "TYCOON_DATA_DIR is not set (ctest sets it)";
    ASSERT_TRUE(std::filesystem::is_directory(data / "ExcelData"))
        << data / "ExcelData"
        << " is missing: build the tycoon_data target";
  }

  // The game's park without its tram, whose pay point would add to the coins the rides earn.
  static scene::ParkOptions Options() {
    scene::ParkOptions o;
    o.tram = scene::ParkTram::None;
    return o;
  }

  // Builds the park; the first frame (creation and first-active steps) is the caller's.
  void Build(const scene::ParkOptions& o = Options()) {
    engine::Scene& s = *scene;
    engine::Scene::BuildScope build(s);
    GameObject& world = s.CreateObject("World_1");
    world.AddComponent<ScenesManager>()->secenesType = SecenesType::World_1;
    worldEffect = world.AddComponent<engine::ParticleSystem>();
    worldEffect->main.playOnAwake = false;

    park = scene::BuildPark(s, templates, o);
    manager = park.manager;
    wordManager = park.world;
    hud = park.world->HUDRoot;
    queueRoot = park.queueRoot;
    for (std::size_t i = 0; i < stages.size(); ++i) stages[i] = Parts(park.stages[i]);
  }

  StageParts& Stage(int i) { return stages[static_cast<std::size_t>(i)]; }
  engine::Collider& ZoneCollider(int stage, Zone z) {
    GameObject* zone = Stage(stage).zone[static_cast<std::size_t>(z)];
    EXPECT_NE(zone, nullptr) << "stage " << stage + 1 << " has no " << kZoneTags[z] << " zone";
    return *zone->GetComponent<engine::Collider>();
  }
  // Where a zone of a stage stands, in the stage's frame.
  Vector3 ZoneAt(int stage, Zone z) {
    return Stage(stage).zone[static_cast<std::size_t>(z)]->transform().localPosition();
  }
  // Where `v` stands in its stage's frame.
  Vector3 InStage(int stage, GameObject& v) {
    return Stage(stage).root->transform().InverseTransformPoint(v.transform().position());
  }

  // The visitor parts, by the structure the rules expect.
  static PlayerWaterPark& Behaviour(GameObject& v) { return *PlayerManager::BehaviourOf(v); }
  static engine::Animator& Model(GameObject& v) { return *PlayerManager::ModelOf(v); }
  static engine::PathTween& Path(GameObject& v) { return *PlayerManager::PathOf(v); }
  static bool Shown(GameObject& v) { return PlayerManager::BodyShown(v); }
  static bool SpeedOn(GameObject& v) { return Behaviour(v).PlayerSpeedSystem->activeSelf(); }

  // Game-level shortcuts.
  void SetLevel(const char* prefix, int lv) { store.SetInt(std::string(prefix) + "World_1", lv); }
  void SetSpeedLv(int lv) { SetLevel("m_iSpeedLv_", lv); }
  void SetToolsLv(int lv) { SetLevel("m_iToolsLv_", lv); }
  void SetBuilt(int stage) {
    store.SetString(std::string("LVState_") + LVName(static_cast<LV>(stage)), "Build");
  }
  float Coins() { return store.GetFloat("currentCoins_World_1", 0); }
  float Progress() { return store.GetFloat("percent_World_1", 0); }
  // Replaces a table row for the test (the shipped rows stay as they are otherwise).
  void SetCapacity(int toolsLv, float capacity) {
    DataController::Instance().CapacityDataList.Add(toolsLv, {toolsLv, capacity, 1});
  }
  void SetQueueCount(int speedLv, float count) {
    DataController::Instance().QueueDataList.Add(speedLv, {speedLv, count, 1});
  }
  // Stops the spawn timers the start-up began, for tests that spawn by hand.
  void StopSpawnTimers() {
    for (int i = 0; i < ParkStage::kCount; ++i) manager->CancelInvoke(ParkStage::Of(i).spawnStep);
  }

  // Spawns `n` visitors of `stage` at once and lets them start.
  std::vector<GameObject*> Spawn(int stage, int n) {
    std::vector<GameObject*> out;
    for (int k = 0; k < n; ++k) {
      manager->InstantiatePlayer(stage);
      out.push_back(manager->QueueList(stage).back().get());
    }
    Frames(1);
    return out;
  }

  // Children of `parent` alive now (not being destroyed).
  static int LiveChildren(GameObject& parent) {
    int n = 0;
    for (auto* c : parent.transform().children()) n += c->gameObject().destroyRequested() ? 0 : 1;
    return n;
  }

  engine::MemorySaveStore store;
  std::filesystem::path data;
  std::unique_ptr<engine::FolderResourceLoader> loader;
  engine::TemplateLibrary templates;
  scene::BuiltPark park;
  std::array<StageParts, 6> stages{};
  PlayerManager* manager = nullptr;
  WaterParkWordManager* wordManager = nullptr;
  engine::HudText* hud = nullptr;
  engine::ParticleSystem* worldEffect = nullptr;
  GameObject* queueRoot = nullptr;

 private:
  static StageParts Parts(const scene::BuiltStage& b) {
    StageParts st;
    st.root = b.root;
    st.pointRoot = b.spawn;
    st.deathPointRoot = b.deathPoint;
    if (LVController* c = b.controller) {
      st.controller = c;
      st.flag = c->LvStateFlag;
      st.smoke = c->SmokeEffects;
      st.speed = c->SpeedEffects;
      st.fireworks = c->FireworksEffects;
      st.frameAnima = c->FrameAnima;
      if (c->FrameStrategy) st.frameRotation = c->FrameStrategy->GetComponent<Rotation>();
    }
    if (b.zones) {
      for (auto* child : b.zones->transform().children()) {
        GameObject& z = child->gameObject();
        for (std::size_t k = 0; k < st.zone.size(); ++k) {
          if (!st.zone[k] && z.CompareTag(kZoneTags[k])) st.zone[k] = &z;
        }
      }
    }
    if ((st.rideStartEvents = b.rideStart)) {
      for (std::size_t k = 0; k < 2 && k < b.rideStart->particleSystem.size(); ++k) {
        st.rideSplash[k] = b.rideStart->particleSystem[k];
      }
    }
    return st;
  }
};

}  // namespace parktest
