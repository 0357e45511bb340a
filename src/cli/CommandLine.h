// The tycoon executable's command line, parsed with CLI11: one subcommand per command (`run`,
// `play`, `screenshot`, `framebench`, ...), each with its own --help and typed, range-checked
// options. A command is one AddCommand call with the options it takes and the action that
// carries it out; the options of every command that runs the game (--data-dir, --save, --seed,
// --device) come from AddGameOptions.
//
// Exit codes: 0 when the command did its work (or printed help), 1 when it failed (a scenario
// line, a missing data folder, a picture that could not be written), 2 for a wrong call (an
// unknown command or option, a bad or missing value), after a message that says what is wrong.
#pragma once

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scene/GameSession.h"

namespace cli {

// What a command gets when it runs.
struct CommandContext {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  // How the program was called (argv[0]), for messages that suggest commands to type.
  std::string program;
};

// The options shared by every command that runs the game.
struct GameOptions {
  scene::SessionOptions session;
  bool saveGiven = false;  // --save was given: a persistent save even where the default is none
};

class CommandLine {
 public:
  using Action = std::function<int(CommandContext&)>;

  CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // A new command; add its options and arguments to the returned app. `action` runs when the
  // command line chose it and parsed cleanly; its result is the exit code.
  CLI::App& AddCommand(const std::string& name, const std::string& description, Action action);
  // A command under another one (`save info`); the deepest command chosen runs.
  CLI::App& AddCommand(CLI::App& parent, const std::string& name, const std::string& description,
                       Action action);
  // --data-dir DIR, --save PATH, --seed N and --device MODEL on `command`, read into game().
  void AddGameOptions(CLI::App& command);
  GameOptions& game() { return game_; }

  // Parses `args` (args[0] is the program as called) and runs the chosen command. Messages go
  // to `err`, help to `out`; returns the exit code.
  int Main(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err);
  // Main for a command line that holds only some of the commands: runs the chosen command when
  // `args` parse cleanly, else prints nothing and returns nullopt (help, a mistake: the whole
  // command line is to answer them).
  std::optional<int> MainIfClean(const std::vector<std::string>& args, std::istream& in,
                                 std::ostream& out, std::ostream& err);

 private:
  // Runs the deepest command chosen (help when none); the parse must have succeeded.
  int RunChosen(CommandContext& ctx);

  CLI::App app_;
  GameOptions game_;
  std::string helpTopic_;
  std::vector<std::pair<CLI::App*, Action>> actions_;
};

// Options read through NumberText (plain decimal, range-checked); a bad value is a wrong call
// with a message such as `--frames: needs a whole number from 0 to 10000000, not "ten"`.
CLI::Option* AddWholeNumberOption(CLI::App& command, const std::string& name,
                                  std::function<void(long long)> store, long long min,
                                  long long max, const std::string& description);
template <class Int>
CLI::Option* AddWholeNumberOption(CLI::App& command, const std::string& name, Int& target,
                                  long long min, long long max, const std::string& description) {
  return AddWholeNumberOption(
      command, name, [&target](long long v) { target = static_cast<Int>(v); }, min, max,
      description);
}
CLI::Option* AddSeedOption(CLI::App& command, const std::string& name, std::uint64_t& target,
                           const std::string& description);
CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, double& target, double min,
                             double max, const std::string& description);
// A file that must exist and not be a folder; "-" (standard input) too when `orStdin`.
CLI::Validator ScenarioFileCheck(bool orStdin);

}  // namespace cli
