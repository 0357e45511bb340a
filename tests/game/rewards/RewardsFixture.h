// The timed rewards as the scene builder places them, on a small scene: the ads hub with a
// scripted ad service (the test decides when a video is ready and raises its reports), a main
// panel canvas for the offers, and a park of two stages (stage 1 standing, stage 2 not built)
// for the speed reward to speed up. Frames are half a second long, so every one-second tick
// of the rewards' countdowns falls on a frame: the first frame runs in the constructor, and
// the n-th tick comes at n seconds of game time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/platform/DesktopJavaBridge.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/TraceRecorder.h"
#include "engine/present/Animator.h"
#include "engine/present/ParticleSystem.h"
#include "engine/save/MemorySaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"
#include "game/platform/ScriptedAdService.h"
#include "game/platform/SolimHelper.h"
#include "game/rewards/CountdownTimeController.h"
#include "game/rewards/InOutPose.h"
#include "game/waterpark/LVController.h"
#include "game/waterpark/WaterParkWordManager.h"
#include "scene/RewardsBuilder.h"

namespace testsupport {

class RewardsFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.5f;

  RewardsFixture() {
    engine::Debug::Clear();
    engine::Random::InitState(12345);
    engine::Services::SetSave(&store);
    engine::PlatformServices::SetAds(&ads);
    engine::PlatformServices::SetAnalytics(&analytics);
    engine::PlatformServices::SetJava(&java);
    engine::PlatformServices::SetTraces(&traces);
    Build();
  }
  ~RewardsFixture() override {
    scene.reset();
    engine::Services::SetSave(nullptr);
    engine::PlatformServices::SetAds(nullptr);
    engine::PlatformServices::SetAnalytics(nullptr);
    engine::PlatformServices::SetJava(nullptr);
    engine::PlatformServices::SetTraces(nullptr);
  }

  // A new scene on the same save (a relaunch), up to the end of its first frame.
  void Build() {
    scene.reset();
    scene = std::make_unique<engine::Scene>();  // puts every static back
    {
      engine::Scene::BuildScope build(*scene);
      scene->CreateObject("SolimHelper").AddComponent<SolimHelper>();
      engine::GameObject& ui = scene->CreateObject("UIRoot");
      engine::GameObject& panel = scene->CreateObject("MainPanel", &ui.transform());
      panel.AddComponent<engine::Canvas>();
      auto* scaler = panel.AddComponent<engine::CanvasScaler>();
      scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
      scaler->referenceResolution = {1080, 1920};
      scaler->matchWidthOrHeight = 0.5f;
      engine::GameObject& park = scene->CreateObject("WaterPark");
      park.AddComponent<WaterParkWordManager>();
      stage1 = &Stage(park, "LV1", LV::lv1, LVState::Default);
      stage2 = &Stage(park, "LV2", LV::lv2, LVState::UnBuild);
      scene::BuildRewards(*scene, ui, panel);
    }
    SolimHelper::RegisterAdEvents();
    scene->Tick(kDt);
  }

  LVController& Stage(engine::GameObject& park, const char* name, LV lv, LVState state) {
    engine::GameObject& root = scene->CreateObject(name, &park.transform());
    scene->CreateObject("Build", &root.transform());
    scene->CreateObject("Unbuild", &root.transform());
    auto* c = root.AddComponent<LVController>();
    c->LV = lv;
    c->LVState = state;
    c->FrameAnima = root.AddComponent<engine::Animator>();
    c->SpeedEffects =
        scene->CreateObject("Speed", &root.transform()).AddComponent<engine::ParticleSystem>();
    return *c;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Tick(kDt);
  }
  // Whole seconds of game time: as many ticks of every countdown.
  void Seconds(int n) { Frames(2 * n); }
  double Now() const { return scene->time().time; }

  engine::GameObject& Obj(const std::string& name) const {
    for (const auto& o : scene->objects()) {
      if (o->alive() && o->name == name) return *o;
    }
    throw std::logic_error("no object named " + name);
  }
  template <class T>
  T& Get(const std::string& name) const {
    T* c = Obj(name).GetComponent<T>();
    if (!c) throw std::logic_error(name + " has no such component");
    return *c;
  }
  // A tap on a button as the player gives it (nothing happens while it takes no taps).
  bool Tap(const std::string& name) {
    return scene->System<engine::UISystem>().Tap(Get<engine::Button>(name));
  }
  // A tap that starts a video: while it plays no video is ready.
  void PlayVideoVia(const std::string& name) {
    ASSERT_TRUE(Tap(name)) << name << " takes no taps";
    ads.videoReady = false;
  }
  // The video on screen ends: watched to its reward, or closed before it.
  void Watch() {
    ads.videoReady = true;
    ads.onRewardedVideoRewarded.Raise("DefaultRewardedVideo");
    ads.onRewardedVideoClosed.Raise(true);
  }
  void CloseEarly() {
    ads.videoReady = true;
    ads.onRewardedVideoClosed.Raise(false);
  }

  bool Shown(const std::string& name) const { return Get<InOutPose>(name).shown(); }
  float StoredTime(const char* world = "World_1") {
    return store.GetFloat(std::string("MinuteReward_") + world, 0);
  }
  int EventCount(const std::string& name) const {
    int n = 0;
    for (const auto& t : traces.Texts("event")) n += t == name;
    return n;
  }

  engine::MemorySaveStore store;
  ScriptedAdService ads;
  engine::RecordingAnalytics analytics;
  engine::DesktopJavaBridge java;
  engine::TraceRecorder traces;
  std::unique_ptr<engine::Scene> scene;
  LVController* stage1 = nullptr;
  LVController* stage2 = nullptr;
};

}  // namespace testsupport
