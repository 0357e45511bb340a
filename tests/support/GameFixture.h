// A headless game with an in-memory save, a steerable clock and the shipped tables, for tests
// that need the game's services (save store, clock, data) with or without the whole scene.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/SaveStore.h"
#include "scene/GameSession.h"

namespace testsupport {

// The data folder the build wrote (the tests get it through TYCOON_DATA_DIR).
inline std::filesystem::path ShippedDataDir() {
  const char* dir = std::getenv("TYCOON_DATA_DIR");
  return dir ? std::filesystem::path(dir) : scene::GameSession::DefaultDataDir();
}

class GameFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;
  explicit GameFixture(bool startScene = true) {
    engine::Debug::Clear();
    scene::SessionOptions o;
    o.dataDir = ShippedDataDir();
    session = std::make_unique<scene::GameSession>(o);
    if (startScene) session->Start();
  }
  engine::SaveStore& store() { return session->store(); }
  engine::ManualClock& clock() { return *session->manualClock(); }
  void Advance(float seconds) {
    double end = session->scene().time().time + seconds - 1e-9;
    while (session->scene().time().time < end) session->Tick(kDt);
  }
  bool LogHas(const std::string& text) const {
    for (const auto& e : engine::Debug::Entries()) {
      if (e.text == text) return true;
    }
    return false;
  }
  std::unique_ptr<scene::GameSession> session;
};

}  // namespace testsupport
