// `tycoon run FILE|-`: drives the real game headless from a scenario script.
#include <iostream>
#include <memory>

#include "cli/Commands.h"
#include "cli/ScenarioRunner.h"

namespace cli {

// The caller owns `in`, so the opened stream outlives this call. On failure the message is already
// written, and the caller only has to return its exit code.
bool OpenScenario(const std::string& command, const std::string& file, std::ifstream& in,
                  std::ostream& err) {
  in.open(file);
  if (!in) {
    err << "tycoon " << command << ": cannot read the scenario " << file << "\n";
    return false;
  }
  return true;
}

// Quit comes first because the lost changes are asked about after it. A lost save turns success
// into failure, but an earlier failure keeps its own code: rc 0 becomes 1, rc 2 stays 2.
int QuitAndReport(scene::GameSession& session, int rc, std::ostream& err) {
  session.Quit();
  if (!session.changesLostAtQuit()) return rc;
  err << "tycoon: " << session.saveProblem() << "\n";
  return rc == 0 ? 1 : rc;
}

void AddRunCommand(CommandLine& commandLine) {
  // Shared, because the handler runs after this function has returned and must read the same
  // string the FILE option fills.
  auto file = std::make_shared<std::string>();
  CLI::App& run = commandLine.AddCommand(
      "run", "Run a scenario script (- for standard input) headless and print what it shows",
      [&commandLine, file](CommandContext& ctx) {
        GameOptions& game = commandLine.game();
        game.session.persistentSave = game.saveGiven;
        game.session.manualClock = true;
        const bool fromStdin = *file == "-";
        std::ifstream in;
        if (!fromStdin && !OpenScenario("run", *file, in, ctx.err)) return 1;
        // A script that only prints never builds the game (a save file is opened at once).
        ScenarioRunner runner(game.session, ctx.out, ScenarioRunner::GameStart::AtFirstGameLine);
        if (runner.gameStarted() && !runner.session().saveNotice().empty()) {
          ctx.err << "tycoon: " << runner.session().saveNotice() << "\n";
        }
        const int rc = runner.Run(fromStdin ? ctx.in : in, fromStdin ? "<stdin>" : *file, ctx.err);
        // A script that never started the game has no session to quit, so its code is returned
        // unchanged.
        return runner.gameStarted() ? QuitAndReport(runner.session(), rc, ctx.err) : rc;
      });
  run.add_option("FILE", *file, "The scenario script, or - for standard input")
      ->required()
      ->type_name("")
      ->check(ScenarioFileCheck(true));
  commandLine.AddGameOptions(run);
}

}  // namespace cli
