// Runs a scenario script, given as text or as a file of tests/scenarios, through the real
// scenario runner on the shipped tables, and keeps what it printed.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "cli/ScenarioRunner.h"
#include "support/GameFixture.h"

namespace testsupport {

struct ScenarioOutput {
  int code = -1;
  std::string out, err;
  // Whether `line` was printed as a whole line.
  bool Has(const std::string& line) const {
    return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
  }
};

// `start`: when the game starts; `tycoon run` starts it at the first line that uses it.
inline ScenarioOutput RunScenario(
    std::istream& in, const std::string& name,
    cli::ScenarioRunner::GameStart start = cli::ScenarioRunner::GameStart::Now) {
  scene::SessionOptions o;
  o.dataDir = ShippedDataDir();
  std::ostringstream out, err;
  ScenarioOutput r;
  {
    cli::ScenarioRunner runner(o, out, start);
    r.code = runner.Run(in, name, err);
  }
  r.out = out.str();
  r.err = err.str();
  return r;
}

inline ScenarioOutput RunScenarioText(
    const std::string& script, const std::string& name = "test.scn",
    cli::ScenarioRunner::GameStart start = cli::ScenarioRunner::GameStart::Now) {
  std::istringstream in(script);
  return RunScenario(in, name, start);
}

// A file of tests/scenarios; a missing file is reported as the run's error.
inline ScenarioOutput RunScenarioFile(
    const std::string& file,
    cli::ScenarioRunner::GameStart start = cli::ScenarioRunner::GameStart::Now) {
  std::ifstream in(std::string(TYCOON_TESTS_DIR) + "/scenarios/" + file);
  if (!in) return {1, "", "cannot read tests/scenarios/" + file};
  return RunScenario(in, file, start);
}

}  // namespace testsupport
