// The tycoon executable: every command of the game behind one command line. Built twice from
// this file: as `tycoon`, the headless program, whose window commands run the window program
// in its place, and as `tycoon-window`, the same commands with the desktop front end linked in.
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/Commands.h"
// --- desktop front end: play, screenshot and framebench open the window ---
#if defined(TYCOON_HAS_APP)
#include "app/FrontEnd.h"
#elif defined(TYCOON_WINDOW_PROGRAM)
#include "cli/WindowProgram.h"
#endif
// --- end desktop front end ---

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  // `tycoon run FILE`, the call that scripts and tools make over and over, sets up the run
  // command alone rather than every command's options; help and wrong calls are answered by
  // the whole command line below, as any other call.
  if (args.size() > 1 && args[1] == "run") {
    cli::CommandLine runOnly;
    cli::AddRunCommand(runOnly);
    if (auto rc = runOnly.MainIfClean(args, std::cin, std::cout, std::cerr)) return *rc;
  }
  cli::CommandLine commandLine;
  cli::AddRunCommand(commandLine);
  cli::AddSaveCommands(commandLine);
  cli::AddSimCommands(commandLine);
  cli::FrontEndHooks hooks;
  // --- desktop front end ---
#if defined(TYCOON_HAS_APP)
  hooks.noDisplayHelp = [](const app::FrontEndOptions& fe) {
    const std::string problem = app::FrontEnd::DisplayProblem();
    return problem.empty() ? problem : app::FrontEnd::NoDisplayHelp(problem, fe.program);
  };
  hooks.play = &app::FrontEnd::Play;
  hooks.screenshot = &app::FrontEnd::Screenshot;
  hooks.frameBench = &app::FrontEnd::FrameBench;
#elif defined(TYCOON_WINDOW_PROGRAM)
  hooks = cli::WindowProgram::Hooks(TYCOON_WINDOW_PROGRAM, args);
#endif
  // --- end desktop front end ---
  cli::AddFrontEndCommands(commandLine, std::move(hooks));
  return commandLine.Main(args, std::cin, std::cout, std::cerr);
}
