// The scenario runner: drives the real game headless from a script of one command per line and
// prints deterministic results, for tests, for reproducing a bug and for checking a change by
// hand. `#` starts a comment. A bad command stops the run with its line number.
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
  ScenarioRunner(scene::SessionOptions options, std::ostream& out);
  ~ScenarioRunner();

  // Runs every line; returns 0, or 1 after printing "NAME:LINE: message" to `err`.
  int Run(std::istream& in, const std::string& sourceName, std::ostream& err);
  // One line (without the line-number bookkeeping); throws ScenarioError.
  void Execute(const std::string& line);

  scene::GameSession& session() { return *session_; }
  std::ostream& out() { return out_; }

  // Each area of the game adds its own commands (see ScenarioCommands.h).
  using Args = std::vector<std::string>;  // Args[0] is the command itself
  using Handler = std::function<void(const Args&)>;
  void AddCommand(const std::string& name, Handler handler);
  // Runs whole frames of the current dt; a game that quits ends the run of frames.
  void Frames(int n);

  // The object a PATH argument names: a path "a/b/c" from a scene root (inactive objects
  // too), or "@NAME", the one live object of that name (fails when there is none or several),
  // optionally followed by a path below it ("@ExitPopup/Close").
  engine::GameObject& RequireObject(const std::string& path);

  // Splits a line into words; "double quoted" words may hold blanks.
  static std::vector<std::string> Split(const std::string& line);
  // Shortest text that reads back as the same float.
  static std::string FormatFloat(float v);

 private:
  void Register();
  // One frame; when the game asks to quit during it, the game quits after it.
  void Step();
  void AdvanceTime(double seconds);
  void PrintTree(const engine::GameObject& obj, int depth);
  void PrintNewLog();

  std::ostream& out_;
  std::unique_ptr<scene::GameSession> session_;
  std::map<std::string, Handler> commands_;
  float dt_ = 1.0f / 60;
  double owedTime_ = 0;  // game time asked for but not yet run (less than a frame)
  std::size_t logMark_ = 0;
};

}  // namespace cli
