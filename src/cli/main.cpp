// The tycoon executable: play the game, or run a scenario headless.
#include <fstream>
#include <iostream>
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
    if (cl->command == "play") {
      std::cout << "tycoon: the desktop window is not built yet; running the headless game.\n"
                   "        Try: tycoon run - (then type scenario commands such as 'advance 5', "
                   "'log', 'tree').\n";
      cl->args = {"-"};
      return RunScenario(*cl);
    }
  } catch (const std::exception& e) {
    std::cerr << "tycoon: " << e.what() << "\n";
    return 1;
  }
  std::cerr << "tycoon: unknown command \"" << cl->command << "\"\n" << cli::kUsage;
  return 2;
}
