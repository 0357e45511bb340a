// The commands of `tycoon`, one Add function per command or group of commands, each in a file
// of its own. main() adds them all to one CommandLine; a new command is a new Add function
// here and one line in main().
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <string>

#include "app/FrontEndOptions.h"
#include "cli/CommandLine.h"

namespace scene {
class GameSession;
}

namespace cli {

// `run FILE|-`: a scenario script headless, on a save kept in memory unless --save is given
// (RunCommand.cpp).
void AddRunCommand(CommandLine& commandLine);

// What the desktop front end lends the window commands. All empty in a build without the front
// end: `play` then plays a minute headless, and `screenshot` and `framebench` say what the build
// lacks.
struct FrontEndHooks {
  // Makes the front end ready before a command sets the game up: "" when it is, else what is
  // missing and what to do. The headless program hands the whole command over to the window
  // program here instead (see WindowProgram.h). Optional: a front end linked into the program
  // is always ready.
  std::function<std::string()> load;
  // "" where the window can open, else the text that tells the player why not and what to use.
  std::function<std::string(const app::FrontEndOptions&)> noDisplayHelp;
  std::function<int(scene::GameSession&, const app::FrontEndOptions&, std::ostream& out,
                    std::ostream& err)>
      play;
  std::function<int(scene::GameSession&, const std::filesystem::path& file,
                    const app::FrontEndOptions&, std::ostream& out, std::ostream& err)>
      screenshot;
  std::function<int(scene::GameSession&, const app::FrontEndOptions&, std::ostream& out,
                    std::ostream& err)>
      frameBench;

  bool present() const { return play && screenshot && frameBench && noDisplayHelp; }
};

// `save info`, `save export [OUT|-]` and `save import IN|-`: the player's save shown, carried
// away as one line of text and brought back (SaveCommands.cpp).
void AddSaveCommands(CommandLine& commandLine);

// `sim`, the balance simulator, and `sim-one`, its worker (SimCommand.cpp).
void AddSimCommands(CommandLine& commandLine);

// `play`, `screenshot OUT.png` and `framebench` (FrontEndCommands.cpp).
void AddFrontEndCommands(CommandLine& commandLine, FrontEndHooks hooks);

// Opens a scenario script for `command`; false after a message on `err` when it cannot be read.
bool OpenScenario(const std::string& command, const std::string& file, std::ifstream& in,
                  std::ostream& err);

// Quits the game, which writes its last save. A quit that could not write it (a full disk) is
// said on `err` and turns `rc` into a failure, whatever the script did.
int QuitAndReport(scene::GameSession& session, int rc, std::ostream& err);

}  // namespace cli
