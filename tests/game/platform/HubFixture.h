// A small scene for the ads hub: an in-memory save, a scripted ad service and the recording
// stand-ins plugged in, an audio controller with its main source, the hub's scene object, the
// ad reports registered, and a listener that writes down every reward broadcast.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptedAdService.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/platform/DesktopJavaBridge.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/TraceRecorder.h"
#include "engine/present/AudioSource.h"
#include "engine/save/MemorySaveStore.h"
#include "game/platform/SolimHelper.h"
#include "game/presentation/AudioController.h"

namespace testsupport {

class HubFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  HubFixture() {
    engine::Debug::Clear();
    engine::Random::InitState(12345);
    engine::Services::SetSave(&store);
    engine::PlatformServices::SetAds(&ads);
    engine::PlatformServices::SetAnalytics(&analytics);
    engine::PlatformServices::SetJava(&java);
    engine::PlatformServices::SetTraces(&traces);
    scene = std::make_unique<engine::Scene>();  // puts every static back
    BuildHubScene();
  }
  ~HubFixture() override {
    scene.reset();
    engine::Services::SetSave(nullptr);
    engine::PlatformServices::SetAds(nullptr);
    engine::PlatformServices::SetAnalytics(nullptr);
    engine::PlatformServices::SetJava(nullptr);
    engine::PlatformServices::SetTraces(nullptr);
  }

  void BuildHubScene() {
    {
      engine::Scene::BuildScope build(*scene);
      engine::GameObject& audioObj = scene->CreateObject("Audio");
      source = audioObj.AddComponent<engine::AudioSource>();
      audio = audioObj.AddComponent<AudioController>();
      audio->MainSource = source;
      hub = scene->CreateObject("SolimHelper").AddComponent<SolimHelper>();
    }
    scene->Tick(kDt);  // first active: the hub and the audio controller register themselves
    SolimHelper::RegisterAdEvents();
    SolimHelper::WatchVedioCallBack.Add([this](WatchVedioType t) { broadcasts.push_back(t); });
  }

  // Steps whole frames until at least `seconds` of game time have passed.
  void Advance(float seconds) {
    double end = scene->time().time + seconds - 1e-9;
    while (scene->time().time < end) scene->Tick(kDt);
  }
  bool audioOn() const { return source->enabled(); }
  std::vector<std::string> DebugLines() const {
    std::vector<std::string> out;
    for (const auto& e : engine::Debug::Entries()) out.push_back(e.text);
    return out;
  }
  int DebugCount(const std::string& text) const {
    int n = 0;
    for (const auto& e : engine::Debug::Entries()) n += e.text == text;
    return n;
  }

  engine::MemorySaveStore store;
  ScriptedAdService ads;
  engine::RecordingAnalytics analytics;
  engine::DesktopJavaBridge java;
  engine::TraceRecorder traces;
  std::unique_ptr<engine::Scene> scene;
  engine::AudioSource* source = nullptr;
  AudioController* audio = nullptr;
  SolimHelper* hub = nullptr;
  std::vector<WatchVedioType> broadcasts;
};

}  // namespace testsupport
