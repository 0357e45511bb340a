// The `tycoon` command line: options reach the game, wrong calls are refused with CLI11's
// message and exit code 2 before anything is loaded, and a data folder that lacks a table
// stops the command (exit 1) before the save is opened. The window commands run here against
// stand-ins for the front end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/Commands.h"
#include "cli/WindowProgram.h"
#include "scene/GameSession.h"
#include "support/Scenario.h"

namespace {

namespace fs = std::filesystem;

// Drives the command line in memory. Call builds a new cli::CommandLine, registers the run and
// window commands, feeds it arguments and input text, and gathers what can be observed in an
// Outcome. The window commands get hooks that record the session handed to them, so no window
// opens. Tests that write to disk work inside a SaveFolder, and the absence of its save file
// afterwards shows that a refused call stopped early enough. Tests that need other hooks or
// commands build the CommandLine themselves.
const std::string kScenarios = std::string(TYCOON_TESTS_DIR) + "/scenarios";

// A fresh folder of this process under the test temp folder (other test runs may share it) for
// a save and its companions, gone afterwards.
struct SaveFolder {
  explicit SaveFolder(const std::string& name)
      : dir(fs::path(::testing::TempDir()) / (name + "-" + std::to_string(getpid()))) {
    // Process ids are reused, so an earlier run may have left a folder of this name. Clearing it
    // lets tests rely on the save not existing yet.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // Paths taken from the folder are dead after this, so the object has to outlive each call that
  // uses them.
  ~SaveFolder() { fs::remove_all(dir); }
  fs::path save() const { return dir / "save.db"; }
  const fs::path dir;
};

// Fields written by the hooks keep their defaults when no hook runs: an empty probe or model and a
// false frontEndRan mean the command stopped before reaching the front end.
struct Outcome {
  int code = -1;
  std::string out, err;
  // What the stand-in front end was handed.
  std::string handedProgram, probe;
  // The phone the game started on: its model text and screen.
  std::string model;
  int screenWidth = 0, screenHeight = 0;
  bool frontEndRan = false;
  cli::GameOptions game;
};

// The stand-in front end keeps what it was given; `display` false makes play see no display.
Outcome Call(std::vector<std::string> args, const std::string& input = "", bool display = true) {
  Outcome o;
  cli::CommandLine commandLine;
  cli::AddRunCommand(commandLine);
  cli::FrontEndHooks hooks;
  // An empty result means there is a display. Other text makes play print it and exit with 1
  // instead of starting.
  hooks.noDisplayHelp = [&o, display](const app::FrontEndOptions& fe) {
    o.handedProgram = fe.program;
    return display ? std::string() : "no display; try " + fe.program + " run -\n";
  };
  // Copies what the tests need while the session is still alive. A probe of "none" means the
  // session was reached but nothing had stored that key, which differs from the empty default.
  auto look = [&o](scene::GameSession& session) {
    o.frontEndRan = true;
    o.probe = session.store().GetString("probe", "none");
    const engine::InputState& in = session.scene().input();
    o.model = in.deviceModel;
    o.screenWidth = in.screenWidth;
    o.screenHeight = in.screenHeight;
    return 0;
  };
  // Each hook holds its own copy of look, but the copies write to the same Outcome through the
  // captured reference.
  hooks.play = [look](scene::GameSession& s, const app::FrontEndOptions&, std::ostream&,
                      std::ostream&) { return look(s); };
  hooks.screenshot = [look](scene::GameSession& s, const fs::path&, const app::FrontEndOptions&,
                            std::ostream&, std::ostream&) { return look(s); };
  hooks.frameBench = hooks.play;
  cli::AddFrontEndCommands(commandLine, hooks);
  // The shipped tables, unless the case names its own folder; given before the command, as
  // the shared options may be.
  if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) {
    // Whole arguments are compared, so a test naming its own folder must pass --data-dir and the
    // path as two separate arguments.
    args.insert(args.begin(), {"--data-dir", testsupport::ShippedDataDir().string()});
  }
  // Inserted last so that it ends up first: {"run", "-"} becomes the program, --data-dir, the
  // folder, run, -. The program text also comes back in the no-display help.
  args.insert(args.begin(), "build/default/tycoon");
  std::istringstream in(input);
  std::ostringstream out, err;
  o.code = commandLine.Main(args, in, out, err);
  o.out = out.str();
  o.err = err.str();
  // Copied out because commandLine is destroyed on return.
  o.game = commandLine.game();
  return o;
}

TEST(CommandLine, OptionsReachTheGameWhereverTheyStand) {
  const SaveFolder folder("cli-options");
  // Read with base detection, the leading zero of 010 would make it 8.
  auto o = Call({"run", "-", "--seed", "010", "--save", folder.save().string()}, "echo hi\n");
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.out, "hi\n");
  EXPECT_EQ(o.game.session.seed, 10u) << "decimal, not octal";
  EXPECT_EQ(o.game.session.savePath, folder.save());
  EXPECT_TRUE(fs::exists(folder.save()));
  // This is 2^64 - 1, the largest unsigned 64-bit value, which a detour through a signed or
  // floating type would not keep. The option also stands before the command here, not after it.
  o = Call({"--seed", "18446744073709551615", "run", "-"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.game.session.seed, 18446744073709551615u);
}

TEST(CommandLine, TheGameStartsOnTheDeviceAndScreenAsked) {
  auto o = Call({"run", "-", "--device", "OPPO PACM00"}, "safearea\n");
  ASSERT_EQ(o.code, 0) << o.err;
  // No --size was given, so the 1280x720 in the expected prefix is the default screen.
  EXPECT_EQ(o.out.rfind("safearea model=\"OPPO PACM00\" screen=1280x720 flags=IsOppoR15,", 0), 0u)
      << o.out;
  for (const char* command : {"screenshot", "play"}) {
    SCOPED_TRACE(command);
    const SaveFolder folder("cli-device");
    std::vector<std::string> args{command, "--device", "iPhone10,3", "--size", "1080x2340"};
    // The output name goes in at index 1, so args[0] still names the command for the check that
    // follows.
    if (args[0] == "screenshot") args.insert(args.begin() + 1, "a.png");
    if (args[0] == "play") args.insert(args.end(), {"--save", folder.save().string()});
    o = Call(args);
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.model, "iPhone10,3");
    EXPECT_EQ(o.screenWidth, 1080);
    EXPECT_EQ(o.screenHeight, 2340);
  }
  o = Call({"screenshot", "a.png"});
  EXPECT_EQ(o.model, "Desktop") << "a desktop, none of the phones";
}

TEST(CommandLine, HelpForTheProgramAndForEachCommand) {
  // Call puts --data-dir in front of each of these, so the empty list tests a call that has an
  // option but no command.
  for (const auto& [args, usage] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{}, "Usage: tycoon [OPTIONS] [SUBCOMMAND]"},
           {{"help"}, "Usage: tycoon [OPTIONS] [SUBCOMMAND]"},
           {{"--help"}, "Usage: tycoon [OPTIONS] [SUBCOMMAND]"},
           {{"run", "--help"}, "Usage: tycoon run [OPTIONS] FILE"},
           {{"help", "screenshot"}, "Usage: tycoon screenshot [OPTIONS] OUT.png"},
           {{"framebench", "-h"}, "--scenario FILE"},
       }) {
    auto o = Call(args);
    EXPECT_EQ(o.code, 0) << o.err;
    // Help counts as success: it goes to the output stream with exit 0, while refused calls use
    // the error stream and exit 2.
    EXPECT_NE(o.out.find(usage), std::string::npos) << o.out;
  }
}

TEST(CommandLine, WrongCallsSayWhatIsWrongAndExitWithTwo) {
  struct Case {
    std::vector<std::string> args;
    // Looked for anywhere in the error text, so an entry may leave out the leading command name.
    const char* message;
  };
  // An existing folder, to tell the "is a directory" refusal apart from the one for a missing
  // file.
  const std::string folder = kScenarios;
  // Several values lie just outside a limit: 99999999999999999999 is above the 64-bit maximum of
  // 18446744073709551615, 8x8 is under the 16 pixel minimum, and 0.2 is under 0.25. The text inf
  // can parse as a floating-point number, so it needs refusing as well.
  for (const Case& c : {
           Case{{"bogus"}, "tycoon: The following argument was not expected: bogus"},
           Case{{"help", "bogus"}, "tycoon help: there is no command \"bogus\""},
           Case{{"run"}, "tycoon run: FILE is required"},
           Case{{"run", "nope.scn"}, "tycoon run: FILE: File does not exist: nope.scn"},
           Case{{"run", folder}, "tycoon run: FILE: File is actually a directory"},
           Case{{"run", "-", "--bogus"}, "tycoon run: The following argument was not expected"},
           Case{{"run", "-", "--seed", "-3"}, "tycoon run: --seed: needs a whole number from 0"},
           Case{{"run", "-", "--seed", "99999999999999999999"}, "--seed: needs a whole number"},
           Case{{"run", "-", "--seed"}, "tycoon run: --seed: 1 required"},
           Case{{"run", "-", "--save", ""}, "tycoon run: --save: needs a file path"},
           Case{{"run", "-", "--device", ""}, "tycoon run: --device: needs a model text"},
           Case{{"play", "extra"}, "tycoon play: The following argument was not expected: extra"},
           Case{{"play", "--shot", "x.png"}, "tycoon play: --shot requires --frames"},
           Case{{"play", "--size", "1280"}, "--size: needs WIDTHxHEIGHT in pixels"},
           Case{{"play", "--size", "8x8"}, "(each 16 to 8192)"},
           Case{{"play", "--frames", "ten"}, "--frames: needs a whole number from 0 to 10000000"},
           Case{{"play", "--scenario", "nope.scn"}, "--scenario: File does not exist: nope.scn"},
           Case{{"screenshot"}, "tycoon screenshot: OUT.png is required"},
           Case{{"screenshot", "a.png", "--after", "-1"}, "--after: needs a number from 0 to"},
           Case{{"screenshot", "a.png", "--after", "inf"}, "--after: needs a number"},
           Case{{"screenshot", "a.png", "--overlay"}, "not expected: --overlay"},
           Case{{"screenshot", "a.png", "--render-scale", "0.2"},
                "--render-scale: needs a number from 0.25 to 1, not \"0.2\""},
           Case{{"play", "--render-scale", "1.5"}, "--render-scale: needs a number from 0.25 to 1"},
           Case{{"framebench", "--render-scale", "half"}, "--render-scale: needs a number"},
           Case{{"framebench", "--scenario", "nope.scn"},
                "tycoon framebench: --scenario: File does not exist: nope.scn"},
           Case{{"framebench", "--scenario", folder}, "--scenario: File is actually a directory"},
       }) {
    auto o = Call(c.args);
    EXPECT_EQ(o.code, 2) << c.args[0] << "\n" << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("for more information"), std::string::npos) << o.err;
    EXPECT_FALSE(o.frontEndRan);
  }
}

TEST(CommandLine, EveryWindowCommandRunsItsScenarioFirst) {
  const SaveFolder folder("cli-probe");
  const fs::path script = folder.dir / "probe.scn";
  // The unnamed stream closes at the end of this statement, so the script is completely written
  // before Call reads it.
  std::ofstream(script) << "store set probe text set-up\n";
  // The first element spells out its type because auto cannot deduce one from bare braces. Each
  // list is taken by value since the loop body appends to it.
  for (std::vector<std::string> args :
       {std::vector<std::string>{"play"}, {"screenshot", "out.png"}, {"framebench"}}) {
    args.push_back("--scenario");
    args.push_back(script.string());
    if (args[0] == "play") args.insert(args.end(), {"--save", folder.save().string()});
    auto o = Call(args);
    EXPECT_EQ(o.code, 0) << args[0] << ": " << o.err;
    // The value travels from the script into the store and is read back by the hook, so it can
    // match only if the scenario ran before the front end.
    EXPECT_EQ(o.probe, "set-up") << args[0];
  }
}

TEST(CommandLine, PlayWithoutADisplaySaysWhatToTypeBeforeOpeningTheSave) {
  const SaveFolder folder("cli-no-display");
  const fs::path save = folder.save();
  auto o = Call({"play", "--save", save.string()}, "", /*display=*/false);
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.handedProgram, "build/default/tycoon") << "the program as it was called";
  // The hook's text must arrive unchanged, without a command prefix.
  EXPECT_EQ(o.err, "no display; try build/default/tycoon run -\n");
  EXPECT_FALSE(o.frontEndRan);
  EXPECT_FALSE(fs::exists(save));
}

TEST(CommandLine, AFrontEndlessBuildSaysWhatItLacks) {
  cli::CommandLine commandLine;
  // With empty hooks the commands are still registered, so this valid call gets past the parser
  // and is refused for the lacking front end, not as an unknown command.
  cli::AddFrontEndCommands(commandLine, {});
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(commandLine.Main({"tycoon", "screenshot", "a.png", "--after", "2"}, in, out, err), 2);
  EXPECT_NE(err.str().find("built without the desktop front end"), std::string::npos);
}

TEST(CommandLine, AMissingWindowProgramIsNamedBeforeTheGameIsSetUp) {
  const SaveFolder folder("cli-no-window");
  // Never created, so the attempt to start it fails with the system's own message.
  const fs::path program = folder.dir / "tycoon-window";
  const fs::path script = folder.dir / "ran.scn";
  std::ofstream(script) << "echo the scenario ran\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"play", "--save", folder.save().string()},
        {"screenshot", "a.png", "--scenario", script.string()},
        {"framebench", "--scenario", script.string()}}) {
    // Built before the CommandLine because the same list goes both to the hooks and to Main.
    std::vector<std::string> call = {"tycoon", "--data-dir",
                                     testsupport::ShippedDataDir().string()};
    call.insert(call.end(), args.begin(), args.end());
    cli::CommandLine commandLine;
    cli::AddFrontEndCommands(commandLine, cli::WindowProgram::Hooks(program, call));
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(commandLine.Main(call, in, out, err), 1) << args[0];
    EXPECT_EQ(err.str().find("tycoon " + args[0] + ": cannot start the desktop front end " +
                             program.string() + ": No such file or directory"),
              0u)
        << err.str();
    // The script would have echoed a line, so empty output shows that it never started.
    EXPECT_EQ(out.str(), "") << args[0];
    EXPECT_FALSE(fs::exists(folder.save())) << args[0];
  }
}

TEST(CommandLine, TheDeepestCommandChosenRuns) {
  for (const auto& [args, ran] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"tycoon", "save", "info"}, "info"}, {{"tycoon", "save"}, "save"}}) {
    cli::CommandLine commandLine;
    std::string done;
    // The returned App is the parent under which info is added next. Having a subcommand must not
    // stop save from being called alone.
    CLI::App& save = commandLine.AddCommand("save", "Saves", [&done](cli::CommandContext&) {
      done = "save";
      return 0;
    });
    commandLine.AddCommand(save, "info", "What a save holds", [&done](cli::CommandContext&) {
      done = "info";
      return 0;
    });
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(commandLine.Main(args, in, out, err), 0) << err.str();
    EXPECT_EQ(done, ran);
  }
}

// A copy of the shipped data folder with one thing wrong.
class DamagedDataFolder : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so folder has to stay first: dir and
  // save are built from it, and tables from dir. They only hold paths; the test itself makes the
  // copy of the data.
  const SaveFolder folder{"cli-damaged-data"};
  const fs::path dir = folder.dir / "data";
  const fs::path save = folder.save();
  const fs::path tables = dir / "ExcelData";
};

TEST_F(DamagedDataFolder, SaysWhatIsMissingAndWhereBeforeTheSaveOpens) {
  struct Case {
    // A function, not a finished change, because it has to run after the loop has made that case's
    // fresh copy.
    std::function<void()> damage;
    std::string message;
  };
  const std::string queue = (tables / "LevelUpQueueModel_Queue").string();
  // Each case breaks one thing. Cutting 3 bytes off the queue table leaves its last row
  // incomplete, so 19 of the promised 20 rows remain; cutting it to 2 or 0 bytes tests files too
  // short to hold any row.
  const std::vector<Case> cases = {
      {[&] { fs::remove_all(dir); },
       "tycoon run: the data folder " + dir.string() +
           " does not exist (give the game's data folder with --data-dir DIR)\n"},
      {[&] { fs::remove_all(tables); },
       "tycoon run: the data folder " + dir.string() + " has no ExcelData folder"},
      {[&] { fs::remove(tables / "LevelUpModel_LevelUp"); },
       "tycoon run: the data folder " + dir.string() +
           " has no table file ExcelData/LevelUpModel_LevelUp\n"},
      {[&] { fs::resize_file(queue, fs::file_size(queue) - 3); },
       "tycoon run: the table file " + queue + " is damaged: it promises 20 rows and holds 19"},
      {[&] { fs::resize_file(queue, 2); },
       "tycoon run: the table file " + queue + " is damaged: 2 bytes"},
      {[&] { fs::resize_file(queue, 0); }, "tycoon run: the table file " + queue + " is damaged"},
  };
  for (const Case& c : cases) {
    // Undoes the previous case's damage. The copy does not overwrite, so it would fail on files
    // still in place.
    fs::remove_all(dir);
    fs::copy(testsupport::ShippedDataDir(), dir, fs::copy_options::recursive);
    c.damage();
    // Giving --data-dir here keeps Call from adding the shipped folder.
    auto o = Call({"run", "-", "--data-dir", dir.string(), "--save", save.string()}, "echo hi\n");
    EXPECT_EQ(o.code, 1) << c.message;
    EXPECT_EQ(o.err.find(c.message), 0u) << o.err;
    EXPECT_EQ(o.out, "") << "the script did not run";
    // The cases share one save path, so a save created by one would make the later ones fail as
    // well.
    EXPECT_FALSE(fs::exists(save)) << "the save was not opened, so no backup was taken";
  }
}

}  // namespace
