// Wiring of the services and the scene.
#include "scene/GameSession.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/platform/DesktopJavaBridge.h"   // platform services
#include "engine/platform/PlatformServices.h"    // platform services
#include "engine/platform/RecordingAnalytics.h"  // platform services
#include "engine/platform/SimulatedAdService.h"  // platform services
#include "engine/platform/TraceRecorder.h"       // platform services
#include "engine/save/MemorySaveStore.h"
#include "engine/save/SqliteSaveStore.h"
#include "scene/GameScene.h"

namespace scene {

// Follows the running program's symlink, then looks for data/ExcelData beside it and one folder
// up. For /a/build/tests/t it tries /a/build/tests and then /a/build, and goes no higher.
std::filesystem::path GameSession::DefaultDataDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a resolvable executable path the result is relative, so it depends on the working
  // directory.
  if (ec) return "data";
  // Installed next to the executable; in a build tree the test programs sit one folder lower.
  for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "data" / "ExcelData")) return dir / "data";
    // Tested after the lookup, so the second folder is still searched. The root is its own parent,
    // which is what the first comparison catches.
    if (dir == dir.parent_path() || dir == exe.parent_path().parent_path()) break;
  }
  // Nothing was found: this path is returned without a check that it exists.
  return exe.parent_path() / "data";
}

// Creates the services but installs none of them; Start does that. The argument has been moved
// from, so the body must read options_ alone.
GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {
  dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  if (options_.persistentSave) {
    auto sqlite = std::make_unique<engine::SqliteSaveStore>(
        options_.savePath.empty() ? engine::SqliteSaveStore::DefaultPath() : options_.savePath);
    saveNotice_ = sqlite->Notice();
    // Taken before the move empties the local pointer. It does not own the store, and stays null
    // for an in-memory save.
    sqlite_ = sqlite.get();
    store_ = std::move(sqlite);
  } else {
    store_ = std::make_unique<engine::MemorySaveStore>();
  }
  if (options_.manualClock) {
    manualClock_ = std::make_unique<engine::ManualClock>(options_.startDate);
  } else {
    systemClock_ = std::make_unique<engine::SystemClock>();
  }
  // The loader keeps company with templates_ by address; templates_ is declared earlier, so it is
  // destroyed after the loader.
  loader_ = std::make_unique<engine::FolderResourceLoader>(dataDir_, &templates_);
  // Seeded once per session, so Restart does not rewind the sequence here.
  engine::Random::InitState(options_.seed);
  // --- platform services ---
  ads_ = std::make_unique<engine::SimulatedAdService>();
  analytics_ = std::make_unique<engine::RecordingAnalytics>();
  javaBridge_ = std::make_unique<engine::DesktopJavaBridge>();
  platformTraces_ = std::make_unique<engine::TraceRecorder>();
  // --- end platform services ---
}

// Quit comes first, while the services are still installed for components that hear it. The global
// pointers are then cleared before the members they point to are destroyed.
GameSession::~GameSession() {
  if (scene_) Quit();
  engine::Services::SetSave(nullptr);
  engine::Services::SetResources(nullptr);
  engine::Services::SetClock(nullptr);
  // --- platform services ---
  engine::PlatformServices::SetAds(nullptr);
  engine::PlatformServices::SetAnalytics(nullptr);
  engine::PlatformServices::SetJava(nullptr);
  engine::PlatformServices::SetTraces(nullptr);
  // --- end platform services ---
}

// The exception still reaches the caller. The flag is not cleared by Start, so a restart does not
// make the session eligible for a backup again.
template <class Step>
void GameSession::Guarded(Step&& step) {
  try {
    step();
  } catch (...) {
    gameStopped_ = true;
    throw;
  }
}

void GameSession::Start() {
  if (scene_) throw std::logic_error("GameSession::Start: the game is already running");
  // Installed before the scene is built, so building can already use them. A restart installs the
  // same objects again, with whatever they hold.
  engine::Services::SetSave(store_.get());
  engine::Services::SetResources(loader_.get());
  if (manualClock_) {
    engine::Services::SetClock(manualClock_.get());
  } else {
    engine::Services::SetClock(systemClock_.get());
  }
  // --- platform services ---
  engine::PlatformServices::SetAds(ads_.get());
  engine::PlatformServices::SetAnalytics(analytics_.get());
  engine::PlatformServices::SetJava(javaBridge_.get());
  engine::PlatformServices::SetTraces(platformTraces_.get());
  // --- end platform services ---
  changesLostAtQuit_ = false;  // what the last quit could not write is pending again
  scene_ = std::make_unique<engine::Scene>();
  engine::InputState& in = scene_->input();
  in.deviceModel = options_.deviceModel;
  in.screenWidth = options_.screenWidth;
  in.screenHeight = options_.screenHeight;
  // A square screen counts as landscape; 1080x1920 gives Portrait.
  in.orientation = options_.screenWidth >= options_.screenHeight
                       ? engine::ScreenOrientation::LandscapeLeft
                       : engine::ScreenOrientation::Portrait;
  Guarded([&] { BuildGameScene(*scene_, templates_); });
}

void GameSession::SetDevice(std::string model, int screenWidth, int screenHeight) {
  options_.deviceModel = std::move(model);
  options_.screenWidth = screenWidth;
  options_.screenHeight = screenHeight;
}

void GameSession::Quit() {
  if (!scene_) return;
  Guarded([&] { scene_->NotifyApplicationQuit(); });
  // The scene goes before the commit, so anything stored during its teardown is written too.
  scene_.reset();
  store_->Commit();
  // The pending keys stay pending: a later Start and Quit that can write them loses nothing.
  changesLostAtQuit_ = sqlite_ && sqlite_->CommitFailing();
  BackUpIfSound();
}

void GameSession::Tick(float dt) {
  Guarded([&] {
    // A steered clock keeps pace with the game, so a scenario's real date moves as it plays.
    if (manualClock_) manualClock_->Advance(dt);
    scene().Tick(dt);
    ads_->Tick(dt);  // platform services: the ad service's reports arrive between frames
  });
  // Reached only when the whole step ran without throwing.
  frameRan_ = true;
  playedSeconds_ += dt;
  // With dt 0.5 this first holds on the 120th tick. The flag is set before the attempt, so a
  // failed backup is not retried every frame; a later pause or quit can still try.
  if (!backupByTime_ && playedSeconds_ >= kBackupAfterSeconds) {
    backupByTime_ = true;
    BackUpIfSound();
  }
}

void GameSession::Pause(bool paused) {
  Guarded([&] { scene().NotifyApplicationPause(paused); });
  if (paused) BackUpIfSound();
}

void GameSession::BackUpIfSound() {
  if (!sqlite_ || backedUp_ || gameStopped_ || !frameRan_) return;
  // A failed backup leaves this false, which keeps later attempts open.
  backedUp_ = sqlite_->MakeBackup();
}

std::string GameSession::saveProblem() const {
  // Asks the store afresh, so the message disappears once commits succeed.
  if (!sqlite_ || !sqlite_->CommitFailing()) return {};
  const std::string where = sqlite_->Report().path.string();
  const std::string why = sqlite_->CommitError();
  if (changesLostAtQuit_) {
    return "Your last changes could not be saved to " + where + " (" + why +
           "), so they are lost. Free some disk space before you play again.";
  }
  return "Your progress cannot be saved to " + where + " right now (" + why +
         "). Free some disk space: the game keeps trying and saves everything once it can.";
}

engine::Scene& GameSession::scene() {
  if (!scene_) throw std::logic_error("GameSession: the game is not running; call Start()");
  return *scene_;
}

}  // namespace scene
