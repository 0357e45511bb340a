// The tycoon executable: play the game, or run a scenario headless.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ScenarioRunner.h"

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
  std::cout << "tycoon: the desktop window is not built yet; playing one minute headless.\n"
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

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = cli::ParseCommandLine(args, error);
  if (!cl) {
    std::cerr << "tycoon: " << error << "\n" << cli::kUsage;
    return 2;
  }
  if (cl->command == "help") {
    std::cout << cli::kUsage;
    return 0;
  }
  try {
    if (cl->command == "run") return RunScenario(*cl);
    if (cl->command == "play") return PlayHeadless(*cl);
  } catch (const std::exception& e) {
    std::cerr << "tycoon: " << e.what() << "\n";
    return 1;
  }
  std::cerr << "tycoon: unknown command \"" << cl->command << "\"\n" << cli::kUsage;
  return 2;
}
