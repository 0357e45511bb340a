// The desktop front end is a program of its own (tycoon-window, beside `tycoon`): the whole game
// with the window linked in. The headless `tycoon` hands the commands that show the game over
// to it by running it in its own place with the very same arguments, so `tycoon play` stays
// the command a player types, while `run`, `sim`, `save` and the tests' scripts start without
// the window, GL, audio and X11 libraries.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cli/Commands.h"

namespace cli {

class WindowProgram {
 public:
  // `file` in the folder of the running program (where the build puts the window program).
  static std::filesystem::path BesideProgram(const std::string& file);

  // Hooks whose `load` replaces this process with `program` (a file name: beside this
  // program), called with `args` (the whole command line, the program's own name first, as
  // main() got it). It returns only when the window program cannot be run, with what to do
  // about it; the other hooks are never reached.
  static FrontEndHooks Hooks(std::filesystem::path program, std::vector<std::string> args);
};

}  // namespace cli
