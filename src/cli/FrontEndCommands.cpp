// `play`, `screenshot` and `framebench`: the commands that show the game. Each may run a
// scenario first (--scenario FILE), so the game is set up (level-ups, coins, built stages)
// before the window opens or the picture is taken. The drawing itself is the front end's,
// lent through FrontEndHooks; without it `play` runs a minute headless.
#include <charconv>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/Commands.h"
#include "cli/ScenarioRunner.h"
#include "engine/core/Debug.h"

namespace cli {
namespace {

// "WxH", both from 16 to 8192.
bool ReadSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  auto [p1, e1] = std::from_chars(text.data(), text.data() + x, w);
  auto [p2, e2] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  if (e1 != std::errc() || p1 != text.data() + x || e2 != std::errc() ||
      p2 != text.data() + text.size()) {
    return false;
  }
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

void AddSizeOption(CLI::App& command, app::FrontEndOptions& fe, const char* what,
                   const char* defaults = "1080x1920, portrait") {
  command
      .add_option_function<std::string>(
          "--size",
          [&fe](const std::string& text) {
            if (!ReadSize(text, fe.width, fe.height)) {
              throw CLI::ValidationError(
                  "--size",
                  "needs WIDTHxHEIGHT in pixels (each 16 to 8192), such as 1080x1920, not \"" +
                      text + "\"");
            }
            fe.sizeGiven = true;
          },
          std::string("Size of the ") + what + " in pixels (default " + defaults + ")")
      ->type_name("WxH");
}

void AddScenarioOption(CLI::App& command, app::FrontEndOptions& fe, const char* before) {
  command
      .add_option("--scenario", fe.scenarioFile,
                  std::string("A scenario script that sets the game up before ") + before)
      ->type_name("FILE")
      ->check(ScenarioFileCheck(false));
}

void AddRenderScaleOption(CLI::App& command, app::FrontEndOptions& fe) {
  AddNumberOption(command, "--render-scale", fe.renderScale, 0.25, 1,
                  "The 3D's part of the screen's width and height, 0.25 to 1 (default: the 3D "
                  "within 720x1280's pixels, so 1 up to that size); the UI stays at full size");
}

void AddCrowdOption(CLI::App& command, app::FrontEndOptions& fe) {
  AddWholeNumberOption(command, "--crowd", fe.crowd, 0, 10000000,
                       "N visitor figures and rides standing in for a full park");
}

// The game after the scenario of --scenario, if any; nullptr after a message when the script
// cannot be read or one of its lines fails (then `rc` is the exit code).
std::unique_ptr<ScenarioRunner> SetUp(const char* command, const scene::SessionOptions& session,
                                      const app::FrontEndOptions& fe, CommandContext& ctx,
                                      int& rc) {
  std::ifstream script;
  if (!fe.scenarioFile.empty() && !OpenScenario(command, fe.scenarioFile, script, ctx.err)) {
    rc = 1;
    return nullptr;
  }
  auto runner = std::make_unique<ScenarioRunner>(session, ctx.out);
  if (!runner->session().saveNotice().empty()) {
    ctx.err << "tycoon: " << runner->session().saveNotice() << "\n";
  }
  if (script.is_open()) {
    rc = runner->Run(script, fe.scenarioFile, ctx.err);
    if (rc != 0) return nullptr;
  }
  return runner;
}

// Without the desktop window, `play` runs a minute of the game headless on the real save and
// shows what happened.
int PlayHeadless(GameOptions& game, CommandContext& ctx) {
  ctx.out << "tycoon: this tycoon was built without the desktop window; playing one minute\n"
             "        headless.\n"
             "        For more, drive the game yourself: "
          << ctx.program
          << " run - (then type commands\n"
             "        such as 'advance 5', 'log', 'tree', 'store dump').\n";
  game.session.persistentSave = true;
  game.session.manualClock = false;
  std::istringstream script("advance 60\nlog\nstore dump\n");
  ScenarioRunner runner(game.session, ctx.out);
  if (!runner.session().saveNotice().empty()) {
    ctx.err << "tycoon: " << runner.session().saveNotice() << "\n";
  }
  return QuitAndReport(runner.session(), runner.Run(script, "<headless demo>", ctx.err), ctx.err);
}

// 0 when the front end can be used, else 1 after saying why not.
int Ready(const FrontEndHooks& hooks, const char* command, CommandContext& ctx) {
  if (!hooks.load) return 0;
  const std::string problem = hooks.load();
  if (problem.empty()) return 0;
  ctx.err << "tycoon " << command << ": " << problem;
  return 1;
}

int WithoutFrontEnd(const char* command, CommandContext& ctx) {
  ctx.err << "tycoon " << command
          << ": this tycoon was built without the desktop front end (it needs SDL2, libepoxy and "
             "stb: run scripts/setup, then build again)\n";
  return 2;
}

}  // namespace

void AddFrontEndCommands(CommandLine& commandLine, FrontEndHooks hooks) {
  auto fe = std::make_shared<app::FrontEndOptions>();
  auto shotFile = std::make_shared<std::string>();

  if (!hooks.present()) {
    CLI::App& play = commandLine.AddCommand(
        "play", "Play a minute of the game headless (this build has no window)",
        [&commandLine](CommandContext& ctx) { return PlayHeadless(commandLine.game(), ctx); });
    commandLine.AddGameOptions(play);
    for (const char* name : {"screenshot", "framebench"}) {
      commandLine
          .AddCommand(name, "Needs the desktop front end, which this build lacks",
                      [name](CommandContext& ctx) { return WithoutFrontEnd(name, ctx); })
          .allow_extras();
    }
    return;
  }

  // The window on the player's real save and the real date; without a display it says what to
  // use instead, before anything is loaded.
  CLI::App& play = commandLine.AddCommand(
      "play", "Open the game's window (F1 overlay, F11 full screen, F12 picture)",
      [&commandLine, fe, hooks](CommandContext& ctx) {
        fe->program = ctx.program;
        if (int rc = Ready(hooks, "play", ctx)) return rc;
        if (std::string help = hooks.noDisplayHelp(*fe); !help.empty()) {
          ctx.err << help;
          return 1;
        }
        GameOptions& game = commandLine.game();
        game.session.persistentSave = true;  // --save PATH, or the player's usual save
        game.session.manualClock = false;
        // The game starts on a screen of the window's size, so the safe area fits it at once.
        game.session.screenWidth = fe->width;
        game.session.screenHeight = fe->height;
        // The log goes to the player's terminal while the window is open, and no longer.
        struct Echo {
          explicit Echo(std::ostream& out) { engine::Debug::SetEcho(&out); }
          ~Echo() { engine::Debug::SetEcho(nullptr); }
        } echo(ctx.out);
        int rc = 0;
        auto runner = SetUp("play", game.session, *fe, ctx, rc);
        if (!runner) return rc;
        return hooks.play(runner->session(), *fe, ctx.out, ctx.err);
      });
  commandLine.AddGameOptions(play);
  AddSizeOption(play, *fe, "window", "a portrait window fitted to the display");
  play.add_flag("--overlay", fe->overlay, "Start with the developer overlay open");
  AddScenarioOption(play, *fe, "the window opens");
  AddRenderScaleOption(play, *fe);
  CLI::Option* frames = AddWholeNumberOption(play, "--frames", fe->frames, 0, 10000000,
                                             "Quit after N frames (for tests)");
  play.add_option("--shot", fe->shotFile, "The last of the --frames frames as a PNG")
      ->type_name("FILE")
      ->needs(frames);

  // A picture on the steered clock and (unless --save is given) an in-memory save, so the same
  // command gives the same picture.
  CLI::App& screenshot = commandLine.AddCommand(
      "screenshot", "Draw what a player sees after some game time into a PNG",
      [&commandLine, fe, shotFile, hooks](CommandContext& ctx) {
        fe->program = ctx.program;
        if (int rc = Ready(hooks, "screenshot", ctx)) return rc;
        GameOptions& game = commandLine.game();
        game.session.persistentSave = game.saveGiven;
        game.session.manualClock = true;
        game.session.screenWidth = fe->width;
        game.session.screenHeight = fe->height;
        int rc = 0;
        auto runner = SetUp("screenshot", game.session, *fe, ctx, rc);
        if (!runner) return rc;
        return hooks.screenshot(runner->session(), *shotFile, *fe, ctx.out, ctx.err);
      });
  screenshot.add_option("OUT.png", *shotFile, "The picture to write")->required()->type_name("");
  commandLine.AddGameOptions(screenshot);
  AddNumberOption(screenshot, "--after", fe->after, 0, 86400,
                  "Seconds of game time before the picture (default 0)");
  AddSizeOption(screenshot, *fe, "picture");
  AddScenarioOption(screenshot, *fe, "the picture");
  AddCrowdOption(screenshot, *fe);
  AddRenderScaleOption(screenshot, *fe);

  CLI::App& bench =
      commandLine.AddCommand("framebench", "Measure the time a frame takes to draw, in a window",
                             [&commandLine, fe, hooks](CommandContext& ctx) {
                               fe->program = ctx.program;
                               if (int rc = Ready(hooks, "framebench", ctx)) return rc;
                               GameOptions& game = commandLine.game();
                               game.session.persistentSave = game.saveGiven;
                               game.session.manualClock = true;
                               game.session.screenWidth = fe->width;
                               game.session.screenHeight = fe->height;
                               int rc = 0;
                               auto runner = SetUp("framebench", game.session, *fe, ctx, rc);
                               if (!runner) return rc;
                               return hooks.frameBench(runner->session(), *fe, ctx.out, ctx.err);
                             });
  commandLine.AddGameOptions(bench);
  AddWholeNumberOption(bench, "--frames", fe->frames, 0, 10000000, "Frames measured (default 300)");
  AddSizeOption(bench, *fe, "window");
  AddScenarioOption(bench, *fe, "the measurement");
  AddCrowdOption(bench, *fe);
  AddRenderScaleOption(bench, *fe);
  bench.add_flag("--passes", fe->passes,
                 "Also time each pass of the frame apart (each waits for the one before, so "
                 "the frames come out slower)");
}

}  // namespace cli
