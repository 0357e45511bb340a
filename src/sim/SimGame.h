// One simulated game: the real scene and rules at the game's fixed step, from a fresh save in
// memory, played by a bot that only taps what a player can tap (the named buttons, the park's
// stages through the camera) and reads only what a player sees (the balance, prices, levels,
// the bar, which buttons are lit). What happens is written down as milestones and a timeline.
//
// The bots, each deciding once every game second:
//   cheapest  buys the cheapest affordable upgrade or ornament, builds flagged stages, levels up
//             (plain) when the button works, and moves to a newly unlocked world when the income
//             of the last ten minutes would buy more there than here;
//   roi       the same, but buys the kind whose last purchase raised income most per coin, as
//             measured over the half minute before and after it (untried kinds first);
//   player    roi, plus every offered video (the level-up's, the minute rewards, the speed
//             reward, the offline reward), the UFO and the city's tap boost, in sessions of ten
//             minutes with two hours away between them (the steered clock moves on meanwhile,
//             so the offline reward counts).
//
// The game's shared objects are process-wide, so a process plays one SimGame at a time.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/SimRecords.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace scene {
class GameSession;
}

namespace sim {

struct SimGameOptions {
  std::uint64_t seed = 1;
  BotKind bot = BotKind::Cheapest;
  // How long to play, in game hours; for the player the hours on the clock, away time included.
  double hours = 1;
  std::filesystem::path dataDir;  // empty: the data folder next to the program
};

class SimGame {
 public:
  explicit SimGame(SimGameOptions options);
  ~SimGame();
  SimGame(const SimGame&) = delete;
  SimGame& operator=(const SimGame&) = delete;

  // Plays the whole game; `progress` hears the seconds played so far once every game minute.
  GameRecord Play(const std::function<void(double seconds)>& progress = {});

  // The game's fixed step: one physics step per frame, as the frame loop runs it.
  static constexpr float kStep = 0.02f;
  static constexpr int kFramesPerSecond = 50;
  // The player's sessions.
  static constexpr double kSessionSeconds = 10 * 60;
  static constexpr double kAwaySeconds = 2 * 3600;

 private:
  // One kind of purchase: the three upgrades, then the four ornaments.
  enum Kind { Tools, Speed, Garbage, Ballon, SnackCar, Security, Tree, kKinds };

  void StartGame();
  void Frame();
  void Second();
  void Bookkeep();
  // Writes down the level-ups (and the worlds they open) since the last look.
  void NoteLevelUps();
  void Mark(const std::string& event, const std::string& detail);

  // Taps the named button (after which one frame runs); false when it is not there or not lit.
  bool Tap(const std::string& name);
  bool Tap(engine::Button* button);
  engine::Button* ButtonNamed(const std::string& name);
  engine::GameObject* ObjectNamed(const std::string& name);
  bool Shown(const std::string& name);
  // A finger on the screen at `x, y` (pixels from the bottom left) for one frame.
  void Touch(float x, float y);
  void Drag(float x1, float y1, float x2, float y2, int frames);

  double Coins() const;
  int Level(Kind kind) const;
  int MaxLevel(Kind kind) const;
  float Price(Kind kind, int level) const;  // what the next purchase from `level` costs
  bool Affordable(Kind kind) const;
  // How many purchases `budget` buys, cheapest first, from the levels `levels` (per kind).
  int PurchasesFor(double budget, std::vector<int> levels) const;
  std::vector<int> LevelsIn(const std::string& world) const;

  void LevelUp();
  void BuildStages();
  void MaybeSwitchWorld();
  void Buy();
  bool BuyKind(Kind kind);
  std::optional<Kind> CheapestAffordable() const;
  std::optional<Kind> BestMeasured() const;
  void ClosePopups();
  void TakeOffers();
  void TakeOfflineReward();
  void GoAway();

  SimGameOptions options_;
  std::unique_ptr<scene::GameSession> session_;
  GameRecord record_;
  std::map<std::string, engine::GameObject*> named_;  // this scene's objects by name

  double clock_ = 0;          // seconds since the first start, away time included
  double sessionStart_ = 0;   // the clock when the current session began
  int framesThisSecond_ = 0;  // frames already run in the current second (taps run frames)
  double actionDelta_ = 0;    // coins the bot's taps moved this second
  double coinsAtSecond_ = 0;
  bool adWasShowing_ = false;
  std::deque<double> earned_;  // coins earned in each of the last seconds, newest last
  double earnedAverage_ = 0;   // a slow average of earned_, standing in while an ad pays
  double nextRow_ = 60;

  int lastLevelUp_ = 1;
  int stageStates_[6] = {};
  bool unlocked_[5] = {};
  bool visited_[5] = {};
  bool levelledUpThisSecond_ = false;

  // roi: what the last purchase of each kind raised income by per coin, and the purchase
  // being measured.
  std::optional<double> gainPerCoin_[kKinds];
  struct Measure {
    Kind kind;
    double price;
    double before;  // income per second in the window before the purchase
    int secondsLeft;
  };
  std::optional<Measure> measuring_;
};

}  // namespace sim
