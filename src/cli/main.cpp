// The tycoon executable: every command of the game behind one command line. The front end's
// window commands are lent to the command line here: they open the front end's module when
// they run, so every other command starts without the window libraries.
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/Commands.h"
// --- desktop front end: play, screenshot and framebench open the window ---
#ifdef TYCOON_HAS_APP
#include "cli/FrontEndLoader.h"
#endif
// --- end desktop front end ---

int main(int argc, char** argv) {
  cli::CommandLine commandLine;
  cli::AddRunCommand(commandLine);
  cli::AddSaveCommands(commandLine);
  cli::FrontEndHooks hooks;
  // --- desktop front end ---
#ifdef TYCOON_HAS_APP
  hooks = cli::FrontEndLoader::Hooks(std::make_shared<cli::FrontEndLoader>(
      cli::FrontEndLoader::BesideProgram(TYCOON_FRONTEND_MODULE)));
#endif
  // --- end desktop front end ---
  cli::AddFrontEndCommands(commandLine, std::move(hooks));
  return commandLine.Main(std::vector<std::string>(argv, argv + argc), std::cin, std::cout,
                          std::cerr);
}
