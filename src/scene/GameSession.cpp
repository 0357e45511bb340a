// Wiring of the services and the scene.
#include "scene/GameSession.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/save/MemorySaveStore.h"
#include "engine/save/SqliteSaveStore.h"
#include "scene/GameScene.h"

namespace scene {

std::filesystem::path GameSession::DefaultDataDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "data";
  return exe.parent_path() / "data";
}

GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {
  dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  if (options_.persistentSave) {
    auto sqlite = std::make_unique<engine::SqliteSaveStore>(
        options_.savePath.empty() ? engine::SqliteSaveStore::DefaultPath() : options_.savePath);
    saveNotice_ = sqlite->Notice();
    store_ = std::move(sqlite);
  } else {
    store_ = std::make_unique<engine::MemorySaveStore>();
  }
  if (options_.manualClock) {
    manualClock_ = std::make_unique<engine::ManualClock>(options_.startDate);
  } else {
    systemClock_ = std::make_unique<engine::SystemClock>();
  }
  loader_ = std::make_unique<engine::FolderResourceLoader>(dataDir_, &templates_);
  engine::Random::InitState(options_.seed);
}

GameSession::~GameSession() {
  if (scene_) Quit();
  engine::Services::SetSave(nullptr);
  engine::Services::SetResources(nullptr);
  engine::Services::SetClock(nullptr);
}

void GameSession::Start() {
  if (scene_) throw std::logic_error("GameSession::Start: the game is already running");
  engine::Services::SetSave(store_.get());
  engine::Services::SetResources(loader_.get());
  if (manualClock_) {
    engine::Services::SetClock(manualClock_.get());
  } else {
    engine::Services::SetClock(systemClock_.get());
  }
  scene_ = std::make_unique<engine::Scene>();
  BuildGameScene(*scene_, templates_);
}

void GameSession::Quit() {
  if (!scene_) return;
  scene_->NotifyApplicationQuit();
  scene_.reset();
  store_->Commit();
}

void GameSession::Tick(float dt) {
  scene().Tick(dt);
}

void GameSession::Pause(bool paused) {
  scene().NotifyApplicationPause(paused);
}

engine::Scene& GameSession::scene() {
  if (!scene_) throw std::logic_error("GameSession: the game is not running; call Start()");
  return *scene_;
}

}  // namespace scene
