// The front end's commands: play, screenshot, framebench.
#include "app/FrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <iomanip>
#include <utility>
#include <vector>

#include "app/AdOverlay.h"
#include "app/BenchCrowd.h"
#include "app/FontAtlas.h"
#include "app/GameLoop.h"
#include "app/GameWindow.h"
#include "app/RenderTarget.h"
#include "app/SceneRenderer.h"
#include "app/ViewCamera.h"
#include "engine/core/Debug.h"
#include "engine/platform/SimulatedAdService.h"
#include "scene/GameSession.h"

namespace app {
namespace {

constexpr float kStep = 1.0f / 60;
// Frames drawn before the one that is kept, so the picture comes from a renderer that has
// been running (buffers grown, the water moving) as it would in play.
constexpr int kWarmFrames = 3;

// Pictures need no screen: where there is no display, SDL draws off screen (EGL).
void ChooseHeadlessDriver() {
  if (!GameWindow::DisplayProblem().empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

void SetScreen(scene::GameSession& session, int width, int height) {
  engine::InputState& in = session.scene().input();
  in.screenWidth = width;
  in.screenHeight = height;
  in.orientation = width >= height ? engine::ScreenOrientation::LandscapeLeft
                                   : engine::ScreenOrientation::Portrait;
}

// The bench's stand-in park, where the scene's camera looks after the first frame (the game's
// camera may settle on its first frame).
int AddCrowd(scene::GameSession& session, int figures, int width, int height) {
  SetScreen(session, width, height);
  session.Tick(kStep);
  const ViewCamera cam = ViewCamera::FromScene(session.scene(), float(width) / float(height));
  return BenchCrowd::Build(session.scene(), figures,
                           BenchCrowd::FocusOf(cam.position, cam.forward()));
}

}  // namespace

std::string FrontEnd::DisplayProblem() {
  return GameWindow::DisplayProblem();
}

std::string FrontEnd::NoDisplayHelp(const std::string& problem, const std::string& program) {
  // The commands are written with the program as the player called it, so they work as typed
  // from where the player stands (build/default/tycoon from the project's root).
  const std::pair<std::string, const char*> lines[] = {
      {program + " run -", "drive it by hand, one command a line"},
      {"", "(advance 60, tree, log, store dump ...)"},
      {program + " run FILE", "run a scenario script"},
      {program + " screenshot OUT.png", "draw what a player would see into a picture"},
  };
  std::size_t width = 0;
  for (const auto& [command, what] : lines) width = std::max(width, command.size());
  std::string text = "tycoon play: " + problem +
                     ".\n"
                     "  The game's window needs a desktop session. Without one, the game runs "
                     "headless:\n";
  for (const auto& [command, what] : lines) {
    text += "    " + command + std::string(width + 2 - command.size(), ' ') + what + "\n";
  }
  return text + "  or give it a virtual display:\n    xvfb-run -a " + program + " play\n";
}

int FrontEnd::Play(scene::GameSession& session, const FrontEndOptions& options, std::ostream& out,
                   std::ostream& err) {
  if (std::string problem = DisplayProblem(); !problem.empty()) {
    err << NoDisplayHelp(problem, options.program);
    return 1;
  }
  if (!options.shotFile.empty() && options.frames < 0) {
    err << "tycoon play: --shot takes the last of --frames N frames; give --frames too\n";
    return 2;
  }
  try {
    GameLoop loop(session, options, out);
    const int rc = loop.Run();
    // The window showed it while it lasted; the quit's own save is said here.
    if (session.changesLostAtQuit()) {
      err << "tycoon play: " << session.saveProblem() << "\n";
      return rc == 0 ? 1 : rc;
    }
    return rc;
  } catch (const std::exception& e) {
    err << "tycoon play: " << e.what() << "\n";
    if (session.running()) session.Quit();
    return 1;
  }
}

int FrontEnd::Screenshot(scene::GameSession& session, const std::filesystem::path& file,
                         const FrontEndOptions& options, std::ostream& out, std::ostream& err) {
  ChooseHeadlessDriver();
  try {
    GameWindow window(
        WindowOptions{options.width, options.height, true, false, "Tycoon screenshot"});
    FontAtlas font(FontAtlas::DefaultFontPath());
    SceneRenderer renderer(font);
    AdOverlay ad(font);
    SpriteBuffer overlay;
    // The renderer draws the 3D in a target of its own: the picture needs no depth.
    RenderTarget target(options.width, options.height, RenderTarget::Depth::Without);
    target.Bind();
    // The stand-in park, for looking at the renderer under a full park's load.
    if (options.crowd > 0) AddCrowd(session, options.crowd, options.width, options.height);
    const engine::Vector2 screen(static_cast<float>(options.width),
                                 static_cast<float>(options.height));
    const int frames = static_cast<int>(std::ceil(options.after / kStep - 1e-9));
    const auto scale = static_cast<float>(options.renderScale);
    for (int i = 0; i < frames; ++i) {
      SetScreen(session, options.width, options.height);
      session.Tick(kStep);
      if (frames - i <= kWarmFrames) {
        overlay.Clear();
        ad.Paint(session.ads(), screen, overlay);
        renderer.Render(session.scene(), options.width, options.height, &overlay, scale);
      }
    }
    SetScreen(session, options.width, options.height);
    overlay.Clear();
    ad.Paint(session.ads(), screen, overlay);
    renderer.Render(session.scene(), options.width, options.height, &overlay, scale);
    target.WritePng(file);
    RenderTarget::BindWindow();
    out << "tycoon screenshot: " << file.string() << " (" << options.width << "x" << options.height
        << ", after " << session.scene().time().time << " s of game time, "
        << renderer.lastFrame().stats.meshes << " meshes)\n";
    return 0;
  } catch (const std::exception& e) {
    err << "tycoon screenshot: " << e.what() << "\n";
    return 1;
  }
}

int FrontEnd::FrameBench(scene::GameSession& session, const FrontEndOptions& options,
                         std::ostream& out, std::ostream& err) {
  ChooseHeadlessDriver();
  using Clock = std::chrono::steady_clock;
  try {
    GameWindow window(
        WindowOptions{options.width, options.height, false, false, "Tycoon frame bench"});
    // As fast as it can: the bench measures the frame, not the display's pace.
    SDL_GL_SetSwapInterval(0);
    FontAtlas font(FontAtlas::DefaultFontPath());
    SceneRenderer renderer(font);
    // A scenario sets the real park up; without one the stand-in crowd is the load.
    const int crowd = options.crowd >= 0 ? options.crowd : options.scenarioFile.empty() ? 250 : 0;
    const int parts = AddCrowd(session, crowd, options.width, options.height);
    const int frames = options.frames > 0 ? options.frames : 300;
    renderer.SetPassTiming(options.passes);
    // Each pass's time summed over the measured frames, in the order they come.
    std::vector<std::pair<std::string, double>> passMs;
    auto addPass = [&passMs](const std::string& name, double ms) {
      for (auto& [n, sum] : passMs) {
        if (n == name) {
          sum += ms;
          return;
        }
      }
      passMs.emplace_back(name, ms);
    };
    std::vector<double> gameMs, drawMs;
    gameMs.reserve(static_cast<std::size_t>(frames));
    drawMs.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames + kWarmFrames; ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      int w = 0, h = 0;
      window.DrawableSize(w, h);
      SetScreen(session, w, h);
      const auto t0 = Clock::now();
      session.Tick(kStep);
      const auto t1 = Clock::now();
      renderer.Render(session.scene(), w, h, nullptr, static_cast<float>(options.renderScale));
      const auto drawn = Clock::now();
      window.Swap();
      glFinish();  // count the drawing itself, which a software renderer does on other threads
      const auto t2 = Clock::now();
      if (i < kWarmFrames) continue;
      if (options.passes) {
        for (const SceneRenderer::PassTime& p : renderer.passTimes()) addPass(p.name, p.ms);
        addPass("swap", std::chrono::duration<double, std::milli>(t2 - drawn).count());
      }
      gameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      drawMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    auto mean = [](const std::vector<double>& v) {
      double s = 0;
      for (double x : v) s += x;
      return v.empty() ? 0 : s / static_cast<double>(v.size());
    };
    std::vector<double> total(gameMs.size());
    for (std::size_t i = 0; i < total.size(); ++i) total[i] = gameMs[i] + drawMs[i];
    std::vector<double> sorted = total;
    std::sort(sorted.begin(), sorted.end());
    const double p95 = sorted.empty() ? 0 : sorted[sorted.size() * 95 / 100];
    const FrameReport& f = renderer.lastFrame();
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    out << std::fixed << std::setprecision(2) << "tycoon framebench: " << frames << " frames at "
        << w << "x" << h << " on " << window.rendererName() << "\n"
        << "  " << crowd << " figures standing in for the park (" << parts << " parts), "
        << session.scene().objectCount() << " objects, " << f.stats.meshes << " meshes drawn, "
        << f.stats.culled << " outside the view, " << f.stats.particles << " particles, "
        << f.drawCalls << " draw calls\n"
        << "  the 3D drawn at " << f.sceneWidth << "x" << f.sceneHeight << " (render scale "
        << f.renderScale << ")\n"
        << "  a frame: " << mean(total) << " ms on average (game " << mean(gameMs)
        << " ms, drawing " << mean(drawMs) << " ms), 95% within " << p95 << " ms, slowest "
        << (sorted.empty() ? 0 : sorted.back()) << " ms\n"
        << "  that is " << (mean(total) > 0 ? 1000 / mean(total) : 0)
        << " frames a second at most\n";
    for (const auto& [name, sum] : passMs) {
      out << "  pass " << name << ": " << sum / frames << " ms\n";
    }
    return 0;
  } catch (const std::exception& e) {
    err << "tycoon framebench: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace app
