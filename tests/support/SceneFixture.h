// A fresh scene per test: statics reset, the log cleared, the generator seeded, and a helper
// that steps the frame with a fixed dt.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace testsupport {

class SceneFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;
  SceneFixture() {
    engine::Debug::Clear();
    engine::Random::InitState(12345);
    scene = std::make_unique<engine::Scene>();
  }
  // Steps whole frames until at least `seconds` of game time have passed.
  void Advance(float seconds, float dt = kDt) {
    double end = scene->time().time + seconds - 1e-9;
    while (scene->time().time < end) scene->Tick(dt);
  }
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) scene->Tick(dt);
  }
  std::unique_ptr<engine::Scene> scene;
};

}  // namespace testsupport
