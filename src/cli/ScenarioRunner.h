// The scenario runner: drives the real game headless from a script of one command per line and
// prints deterministic results, for tests, for reproducing a bug and for checking a change by
// hand. `#` starts a comment (not inside "double quotes"); lines may end in CRLF. `repeat N`
// ... `end` runs the lines between N times (blocks may nest). A bad command stops the run with
// its line number.
//
// The game runs its first frame (the tables load in it) as soon as it starts, here and after
// `restart` and `start`, so every command meets a game that is up. Saved values a script wants
// the start-up to read are set and then `restart`ed.
//
// A runner made with GameStart::AtFirstGameLine starts the game just before the first line
// that uses it: lines that only print (`echo`, blank lines, comments) run without building the
// scene. Only for a save kept in memory, where nobody can tell the difference: the game then
// starts from the same state at the same point of the script.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene/GameSession.h"

namespace cli {

// A scenario line that cannot be carried out.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScenarioRunner {
 public:
  enum class GameStart { Now, AtFirstGameLine };
  // Throws DataFolderError, before the save is opened, when the data folder lacks a table.
  ScenarioRunner(scene::SessionOptions options, std::ostream& out,
                 GameStart start = GameStart::Now);
  ~ScenarioRunner();

  // Runs every line; returns 0, or 1 after printing "NAME:LINE: message" to `err`. A game
  // that fails to start at its first line throws what it failed with, as the constructor
  // of an eager runner would (the runner is then done with).
  int Run(std::istream& in, const std::string& sourceName, std::ostream& err);
  // One line (without the line-number bookkeeping); throws ScenarioError.
  void Execute(const std::string& line);

  // The game's session; starts the game if it has not started yet.
  scene::GameSession& session();
  // Whether the game has been started (a deferred start may never have come).
  bool gameStarted() const { return session_ != nullptr; }
  std::ostream& out() { return out_; }
  // Quits the game if it runs and starts it afresh with its start-up frame, as `restart` does.
  void Restart();

  // Each area of the game adds its own commands (see ScenarioCommands.h).
  using Args = std::vector<std::string>;  // Args[0] is the command itself
  using Handler = std::function<void(const Args&)>;
  void AddCommand(const std::string& name, Handler handler);
  // Runs whole frames of the current dt; a game that quits ends the run of frames.
  void Frames(long long n);
  // A frame count `what` of at least `min` (else fails with `tooFew`), and no more frames of
  // the current dt than a game year.
  long long ParseFrames(const std::string& s, const char* what, long long min,
                        const char* tooFew) const;

  // The object a PATH argument names: a path "a/b/c" from a scene root (inactive objects
  // too), or "@NAME", the one live object of that name (fails when there is none or several),
  // optionally followed by a path below it ("@ExitPopup/Close").
  engine::GameObject& RequireObject(const std::string& path);

  // Splits a line into words; "double quoted" words may hold blanks and #, an unquoted #
  // starts a comment.
  static std::vector<std::string> Split(const std::string& line);

  // The most game time one command may run: a game year. Beyond it a run would take hours
  // (and far beyond, never end as the owed time stops shrinking).
  static constexpr double kMaxAdvanceSeconds = 365.0 * 24 * 3600;
  // The shortest frame: below it `advance` would run billions of frames per game second.
  static constexpr double kMinDt = 1e-4;
  // Shortest text that reads back as the same float.
  static std::string FormatFloat(float v);

 private:
  struct ScriptLine {
    int number;
    std::string text;
    long long repeats;  // for a `repeat N` line
    std::size_t end;    // for a `repeat N` line: the index of its `end`
  };
  // The commands of a running game (registered as its session is built).
  void Register();
  // Builds the session and starts the game with its start-up frame (the constructor's work of
  // an eager runner).
  void StartSession();
  void StartGame();
  // Runs lines[from, to), nested blocks their counts of times.
  void RunLines(const std::vector<ScriptLine>& lines, std::size_t from, std::size_t to);
  // One frame; when the game asks to quit during it, the game quits after it.
  void Step();
  void AdvanceTime(double seconds);
  void PrintTree(const engine::GameObject& obj, int depth);
  void PrintNewLog();

  std::ostream& out_;
  std::unique_ptr<scene::GameSession> session_;
  scene::SessionOptions options_;  // for a session still to start
  bool startFailed_ = false;       // a deferred start threw: the run ends with what it threw
  std::map<std::string, Handler> commands_;
  float dt_ = 1.0f / 60;
  double owedTime_ = 0;  // game time asked for but not yet run (less than a frame)
  std::size_t logMark_ = 0;
  int line_ = 0;  // the script line being carried out, for messages
};

}  // namespace cli
