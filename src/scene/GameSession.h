// One running game with its services: the save store, the data folder, the clock and the scene.
// The desktop front end, the scenario runner and the tests all drive the game through this, so
// none of them needs to know how the pieces are wired.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/FolderResourceLoader.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"

// --- platform services (ads, analytics, native plugin bridge) ---
namespace engine {
class SqliteSaveStore;
class SimulatedAdService;
class RecordingAnalytics;
class DesktopJavaBridge;
class TraceRecorder;
}  // namespace engine
// --- end platform services ---

namespace scene {

struct SessionOptions {
  // The game's data folder (holds ExcelData/). Empty: next to the executable.
  std::filesystem::path dataDir;
  // Where the save lives; empty with persistentSave: the default place. Without persistentSave
  // the session keeps its save in memory.
  std::filesystem::path savePath;
  bool persistentSave = false;
  std::uint64_t seed = 1;
  // The real date: a fixed, steerable clock (tests, scenarios) or the system's.
  bool manualClock = true;
  engine::DateTime startDate = engine::DateTime::FromParts(2026, 1, 1, 12, 0, 0);
  // The device the game starts on: the platform's model text and the screen in pixels. The
  // safe area and the canvases fit themselves to them as the scene is made, so they are the
  // session's, not a later frame's. The desktop's model matches none of the phones the game
  // knows.
  std::string deviceModel = "Desktop";
  int screenWidth = 1280;
  int screenHeight = 720;
};

class GameSession {
 public:
  explicit GameSession(SessionOptions options);
  ~GameSession();

  // Loads the scene afresh (the first time, or after Quit).
  void Start();
  // The app quits: components hear it, the save is committed, the scene is unloaded. A save
  // that has run this session well is backed up here (see backedUp()).
  void Quit();
  void Restart() {
    Quit();
    Start();
  }
  bool running() const { return scene_ != nullptr; }
  // The device of every later start (the running scene keeps the one it was made on).
  void SetDevice(std::string model, int screenWidth, int screenHeight);
  const SessionOptions& options() const { return options_; }

  void Tick(float dt);
  // The app goes to the background (true) or comes back; the save is committed either way,
  // and going to the background backs a sound save up like Quit.
  void Pause(bool paused);

  engine::Scene& scene();
  engine::SaveStore& store() { return *store_; }
  engine::ManualClock* manualClock() { return manualClock_.get(); }
  engine::TemplateLibrary& templates() { return templates_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // What the save store had to say when it opened (a damaged save kept aside ...), or empty.
  const std::string& saveNotice() const { return saveNotice_; }
  // What to tell the player while progress is not reaching the disk (a full disk): while the
  // store's commits fail, and after a Quit that could not write the last changes. Empty when
  // everything is saved.
  std::string saveProblem() const;
  // Whether the last Quit left changes unwritten: they are lost. A front end says so where
  // the player looks (saveProblem()) and ends with a failure status.
  bool changesLostAtQuit() const { return changesLostAtQuit_; }
  // Whether the save has been backed up this session. A backup is taken once, of a save that
  // has just run the game well: at the first pause or quit after frames that ran without the
  // game stopping, or after a minute of such play; never of a session whose game stopped.
  bool backedUp() const { return backedUp_; }

  // --- platform services: the stand-ins the session owns and plugs into PlatformServices.
  // They live as long as the session, across restarts of the game: the ad service ticks after
  // every frame (its reports arrive between frames). ---
  engine::SimulatedAdService& ads() { return *ads_; }
  engine::RecordingAnalytics& analytics() { return *analytics_; }
  engine::DesktopJavaBridge& javaBridge() { return *javaBridge_; }
  engine::TraceRecorder& platformTraces() { return *platformTraces_; }
  // --- end platform services ---

  // The data folder next to the running executable.
  static std::filesystem::path DefaultDataDir();
  // Game time after which a session that runs well backs its save up without waiting for a
  // pause or quit.
  static constexpr double kBackupAfterSeconds = 60;

 private:
  // Runs `step`; if the game stops in it (an exception), this session never backs up.
  template <class Step>
  void Guarded(Step&& step);
  void BackUpIfSound();

  SessionOptions options_;
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::SaveStore> store_;
  engine::SqliteSaveStore* sqlite_ = nullptr;  // store_, when the save is a file
  bool gameStopped_ = false;                   // the game failed with an exception in this session
  bool frameRan_ = false;                      // a whole frame has run
  double playedSeconds_ = 0;                   // game time of the frames that ran
  bool backupByTime_ = false;
  bool backedUp_ = false;
  bool changesLostAtQuit_ = false;
  std::unique_ptr<engine::ManualClock> manualClock_;
  std::unique_ptr<engine::SystemClock> systemClock_;
  engine::TemplateLibrary templates_;
  std::unique_ptr<engine::FolderResourceLoader> loader_;
  std::unique_ptr<engine::Scene> scene_;
  std::string saveNotice_;
  // --- platform services ---
  std::unique_ptr<engine::SimulatedAdService> ads_;
  std::unique_ptr<engine::RecordingAnalytics> analytics_;
  std::unique_ptr<engine::DesktopJavaBridge> javaBridge_;
  std::unique_ptr<engine::TraceRecorder> platformTraces_;
  // --- end platform services ---
};

}  // namespace scene
