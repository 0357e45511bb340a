// The tycoon executable: play the game, or run a scenario headless.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/SaveCommands.h"
#include "cli/ScenarioRunner.h"
// --- desktop front end: play, screenshot and framebench open the window ---
#ifdef TYCOON_HAS_APP
#include "app/FrontEnd.h"
#include "app/FrontEndOptions.h"
#include "engine/core/Debug.h"
#endif
// --- end desktop front end ---

namespace {

int RunScenario(cli::CommandLine& cl) {
  if (cl.args.size() != 1) {
    std::cerr << "tycoon run: give one scenario file, or - for standard input\n" << cli::kUsage;
    return 2;
  }
  const std::string& file = cl.args[0];
  cl.session.persistentSave = cl.saveGiven;
  cl.session.manualClock = true;
  std::ifstream in;
  if (file != "-") {
    in.open(file);
    if (!in) {
      std::cerr << "tycoon run: cannot read " << file << "\n";
      return 1;
    }
  }
  cli::ScenarioRunner runner(cl.session, std::cout);
  if (!runner.session().saveNotice().empty()) {
    std::cerr << "tycoon: " << runner.session().saveNotice() << "\n";
  }
  return runner.Run(file == "-" ? std::cin : in, file == "-" ? "<stdin>" : file, std::cerr);
}

// Until the desktop window exists, `play` runs a minute of the game headless on the real save
// and shows what happened.
int PlayHeadless(cli::CommandLine& cl) {
  std::cout << "tycoon: this tycoon was built without the desktop window; playing one minute\n"
               "        headless.\n"
               "        For more, drive the game yourself: tycoon run - (then type commands\n"
               "        such as 'advance 5', 'log', 'tree', 'store dump').\n";
  cl.session.persistentSave = true;
  cl.session.manualClock = false;
  std::istringstream script("advance 60\nlog\nstore dump\n");
  cli::ScenarioRunner runner(cl.session, std::cout);
  if (!runner.session().saveNotice().empty()) {
    std::cerr << "tycoon: " << runner.session().saveNotice() << "\n";
  }
  return runner.Run(script, "<headless demo>", std::cerr);
}

// --- desktop front end: the window and the pictures ---
#ifdef TYCOON_HAS_APP
// The window on the player's real save and the real date; without a display it says what to
// use instead.
int PlayWindow(cli::CommandLine& cl, const app::FrontEndOptions& fe) {
  if (!cl.args.empty()) {
    std::cerr << "tycoon play: unexpected argument " << cl.args[0] << "\n" << app::kFrontEndUsage;
    return 2;
  }
  if (std::string problem = app::FrontEnd::DisplayProblem(); !problem.empty()) {
    std::cerr << app::FrontEnd::NoDisplayHelp(problem);
    return 1;
  }
  cl.session.persistentSave = true;  // --save PATH, or the player's usual save
  cl.session.manualClock = false;
  std::ifstream script;
  if (!fe.scenarioFile.empty()) {
    script.open(fe.scenarioFile);
    if (!script) {
      std::cerr << "tycoon play: cannot read the scenario " << fe.scenarioFile << "\n";
      return 1;
    }
  }
  engine::Debug::SetEcho(&std::cout);
  // The game runs under a scenario runner, so `--scenario FILE` can set the game up (level-ups,
  // coins, built stages) before the window opens.
  cli::ScenarioRunner runner(cl.session, std::cout);
  scene::GameSession& session = runner.session();
  if (!session.saveNotice().empty()) std::cerr << "tycoon: " << session.saveNotice() << "\n";
  if (script.is_open()) {
    if (int rc = runner.Run(script, fe.scenarioFile, std::cerr); rc != 0) return rc;
  }
  return app::FrontEnd::Play(session, fe, std::cout, std::cerr);
}

// A picture of the game after a scenario (if any) and some game time, on the steered clock and
// (unless --save is given) an in-memory save, so the same command gives the same picture.
int TakeScreenshot(cli::CommandLine& cl, const app::FrontEndOptions& fe) {
  if (cl.args.size() != 1) {
    std::cerr << "tycoon screenshot: give one output file, such as park.png\n"
              << app::kFrontEndUsage;
    return 2;
  }
  cl.session.persistentSave = cl.saveGiven;
  cl.session.manualClock = true;
  std::ifstream in;
  if (!fe.scenarioFile.empty()) {
    in.open(fe.scenarioFile);
    if (!in) {
      std::cerr << "tycoon screenshot: cannot read the scenario " << fe.scenarioFile << "\n";
      return 1;
    }
  }
  cli::ScenarioRunner runner(cl.session, std::cout);
  if (in.is_open()) {
    if (int rc = runner.Run(in, fe.scenarioFile, std::cerr); rc != 0) return rc;
  }
  return app::FrontEnd::Screenshot(runner.session(), cl.args[0], fe, std::cout, std::cerr);
}

int RunFrameBench(cli::CommandLine& cl, const app::FrontEndOptions& fe) {
  if (!cl.args.empty()) {
    std::cerr << "tycoon framebench: unexpected argument " << cl.args[0] << "\n"
              << app::kFrontEndUsage;
    return 2;
  }
  cl.session.persistentSave = cl.saveGiven;
  cl.session.manualClock = true;
  scene::GameSession session(cl.session);
  session.Start();
  return app::FrontEnd::FrameBench(session, fe, std::cout, std::cerr);
}
#endif
// --- end desktop front end ---

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  // --- desktop front end: its own options come out before the shared ones are parsed ---
#ifdef TYCOON_HAS_APP
  app::FrontEndOptions fe;
  if (!app::FrontEndOptions::Extract(args, fe, error)) {
    std::cerr << "tycoon: " << error << "\n" << app::kFrontEndUsage;
    return 2;
  }
#else
  if (!args.empty() && (args[0] == "screenshot" || args[0] == "framebench")) {
    std::cerr << "tycoon " << args[0]
              << ": this tycoon was built without the desktop front end (it needs SDL2, "
                 "libepoxy and stb: run scripts/setup, then build again)\n";
    return 2;
  }
#endif
  // --- end desktop front end ---
  auto cl = cli::ParseCommandLine(args, error);
  if (!cl) {
    std::cerr << "tycoon: " << error << "\n" << cli::kUsage;
    return 2;
  }
  if (cl->command == "help") {
    std::cout << cli::kUsage;
#ifdef TYCOON_HAS_APP  // --- desktop front end ---
    std::cout << app::kFrontEndUsage;
#endif
    return 0;
  }
  try {
    if (cl->command == "run") return RunScenario(*cl);
    if (cl->command == "save") {
      return cli::RunSaveCommand(cl->args, {cl->session.savePath, cl->session.dataDir}, std::cin,
                                 std::cout, std::cerr);
    }
    // --- desktop front end: play opens the window when there is one ---
#ifdef TYCOON_HAS_APP
    if (cl->command == "play") return PlayWindow(*cl, fe);
    if (cl->command == "screenshot") return TakeScreenshot(*cl, fe);
    if (cl->command == "framebench") return RunFrameBench(*cl, fe);
#endif
    // --- end desktop front end ---
    if (cl->command == "play") return PlayHeadless(*cl);
  } catch (const std::exception& e) {
    std::cerr << "tycoon: " << e.what() << "\n";
    return 1;
  }
  std::cerr << "tycoon: unknown command \"" << cl->command << "\"\n" << cli::kUsage;
  return 2;
}
