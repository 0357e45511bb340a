// The tycoon executable: every command of the game behind one command line. The front end's
// window commands are lent to the command line here, where the front end is linked.
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/Commands.h"
// --- desktop front end: play, screenshot and framebench open the window ---
#ifdef TYCOON_HAS_APP
#include "app/FrontEnd.h"
#endif
// --- end desktop front end ---

int main(int argc, char** argv) {
  cli::CommandLine commandLine;
  cli::AddRunCommand(commandLine);
  cli::AddSaveCommands(commandLine);
  cli::AddSimCommands(commandLine);
  cli::FrontEndHooks hooks;
  // --- desktop front end ---
#ifdef TYCOON_HAS_APP
  hooks.noDisplayHelp = [](const app::FrontEndOptions& fe) {
    const std::string problem = app::FrontEnd::DisplayProblem();
    return problem.empty() ? problem : app::FrontEnd::NoDisplayHelp(problem, fe.program);
  };
  hooks.play = &app::FrontEnd::Play;
  hooks.screenshot = &app::FrontEnd::Screenshot;
  hooks.frameBench = &app::FrontEnd::FrameBench;
#endif
  // --- end desktop front end ---
  cli::AddFrontEndCommands(commandLine, std::move(hooks));
  return commandLine.Main(std::vector<std::string>(argv, argv + argc), std::cin, std::cout,
                          std::cerr);
}
