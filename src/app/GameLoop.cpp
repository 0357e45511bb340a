// The interactive loop.
#include "app/GameLoop.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/platform/SimulatedAdService.h"
#include "engine/present/FrontEndFeed.h"
#include "scene/GameSession.h"

namespace app {

// Runs the interactive game: it feeds SDL events to the session, steps it, draws it and paces the
// frames. Run drains the event queue through HandleEvent and then calls Frame, unless the game is
// paused or quitting. Event handling mostly leaves flags behind (quit_, focusLost_, minimized_,
// pendingPicture_) that Run and Frame act on later. The window is built before the font, renderer
// and developer overlay, because its constructor makes the GL context current; members are
// destroyed in reverse, so the context outlives them.
GameLoop::GameLoop(scene::GameSession& session, const FrontEndOptions& options, std::ostream& out)
    : session_(session),
      options_(options),
      out_(out),
      window_(WindowOptions{options.width, options.height, false, !options.sizeGiven, "Tycoon"}),
      font_(FontAtlas::DefaultFontPath()),
      renderer_(font_),
      dev_(window_.window(), window_.context()),
      ad_(font_),
      clock_(static_cast<double>(SDL_GetPerformanceFrequency()), window_.RefreshInterval()) {
  stats_.vsync = window_.vsync();
  stats_.renderer = window_.rendererName();
  stats_.audio = audio_.open() ? audio_.status() : "silent: " + audio_.status();
  if (options.overlay) dev_.Toggle();
}

// Reads the back buffer, so it has to run after the frame is drawn and before Swap, which leaves
// that buffer's contents undefined.
void GameLoop::WriteWindowPng(const std::string& file) {
  int width = 0, height = 0;
  window_.DrawableSize(width, height);
  std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's rows run from the bottom up; files want them from the top down.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<unsigned char> flipped(rgba.size());
  // With a height of 3, output row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
  for (int y = 0; y < height; ++y) {
    std::copy_n(rgba.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                flipped.data() + static_cast<std::size_t>(y) * row);
  }
  // Every fourth byte is alpha. Blending can leave it below 255, which would make parts of the
  // picture see-through.
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
    out_ << "tycoon: wrote " << file << std::endl;
  } else {
    out_ << "tycoon: cannot write the picture to " << file << std::endl;
  }
}

float GameLoop::MusicVolume() {
  const auto* feed = session_.scene().FindSystem<engine::FrontEndFeed>();
  return feed ? feed->MusicVolume() : 0;
}

void GameLoop::PlayCues() {
  auto* feed = session_.scene().FindSystem<engine::FrontEndFeed>();
  if (!feed) return;
  for (std::size_t i = 0; i < feed->cueCount(); ++i) {
    audio_.PlayEffect(feed->cue(i).clip, feed->cue(i).volume);
  }
  // Without this the same cues would be played again on the next frame.
  feed->ClearCues();
}

void GameLoop::SetPaused(bool paused) {
  // Every window event ends up here, so an unchanged state must do nothing; otherwise a mere
  // resize would cancel the player's touches.
  if (paused == paused_) return;
  paused_ = paused;
  stats_.paused = paused;
  input_.CancelAll(session_.scene().input());
  session_.Pause(paused);
  audio_.SetPaused(paused);
  // The clock restarts on resume so that the time spent paused is not measured as one long frame.
  if (!paused) clock_.Reset();
}

void GameLoop::HandleEvent(const SDL_Event& e) {
  // The developer overlay sees each event first, even those that the cases below handle and return
  // from.
  const bool overlayHasMouse = dev_.Handle(e);
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focusLost_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focusLost_ = false;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          minimized_ = false;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          quit_ = true;
          break;
        default:
          break;
      }
      // Both flags must be clear before the game resumes. A window that was minimised and lost
      // focus stays paused after it is restored, until focus comes back too.
      SetPaused(focusLost_ || minimized_);
      return;
    case SDL_KEYDOWN:
      if (!e.key.repeat) {
        switch (e.key.keysym.sym) {
          case SDLK_F11:
            window_.ToggleFullscreen();
            return;
          case SDLK_F1:
            dev_.Toggle();
            return;
          case SDLK_F2:
            if (session_.ads().adShowing()) session_.ads().PlayerWatch();
            return;
          case SDLK_F12:
            // Taken from the next frame, before it is shown.
            pendingPicture_ = "tycoon-" + std::to_string(++pictures_) + ".png";
            return;
          default:
            break;
        }
      }
      // The ad has the screen: the back key does not reach the game under it.
      if (session_.ads().adShowing()) return;
      input_.Handle(e);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // The overlay's window keeps the mouse's presses for itself.
      if (overlayHasMouse && e.tfinger.touchId == InputRouter::kMouseTouchId) return;
      input_.Handle(e);
      return;
    default:
      return;
  }
}

// Builds one frame in a fixed order: input, game step, sound, overlay painting, drawing, picture,
// swap, wait. The step comes before the sound and the drawing so that both follow the state it has
// just produced.
void GameLoop::Frame() {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  int width = 0, height = 0;
  window_.DrawableSize(width, height);
  const engine::Vector2 screen(static_cast<float>(width), static_cast<float>(height));

  engine::InputState& in = session_.scene().input();
  engine::SimulatedAdService& ads = session_.ads();
  if (ads.adShowing()) {
    // The ad covers the game: the game's fingers lift, and taps go to the ad.
    if (!adWasShowing_) input_.CancelAll(in);
    // The ad's input is not part of the scene, so its per-frame edges are cleared here; a stale
    // pointerUp would count as another tap.
    adInput_.ClearEdges();
    input_.BeginFrame(adInput_, width, height);
    // BeginFrame wrote the size into the ad's input only, and the game still runs under the ad, so
    // its own input gets the size here.
    in.screenWidth = width;
    in.screenHeight = height;
    if (adInput_.pointerUp) ad_.Tap(ads, adInput_.pointerPosition, screen);
  } else {
    if (adWasShowing_) input_.CancelAll(adInput_);
    input_.BeginFrame(in, width, height);
  }
  adWasShowing_ = ads.adShowing();

  const float dt = clock_.Tick(SDL_GetPerformanceCounter());
  stats_.stepSeconds = dt;
  session_.Tick(dt);
  if (engine::Application::quitRequested()) quit_ = true;
  audio_.SetVolume(MusicVolume());
  PlayCues();

  overlay_.Clear();
  ad_.Paint(ads, screen, overlay_);
  PaintSaveProblem(width, height);
  stats_.width = width;
  stats_.height = height;
  // This paints into overlay_, so it must precede Render. The drawing figures in stats_.frame are
  // therefore still those of the previous frame.
  dev_.PaintFallback(stats_, session_, font_, overlay_, width, height);
  renderer_.Render(session_.scene(), width, height, &overlay_,
                   static_cast<float>(options_.renderScale));
  stats_.frame = renderer_.lastFrame();
  dev_.Draw(stats_, session_);

  // Taken before the picture, the swap and the wait, so the figure is the frame's own work and not
  // the display's pace.
  const float workMs = std::chrono::duration<float, std::milli>(Clock::now() - start).count();
  stats_.frameMs = workMs;
  msWindow_ += workMs;
  // The average is renewed once per 60 frames: 480 ms of work in total shows as 8 ms.
  if (++msFrames_ >= 60) {
    stats_.averageMs = msWindow_ / static_cast<float>(msFrames_);
    msWindow_ = 0;
    msFrames_ = 0;
  }
  // Run raises frames_ only after Frame returns, hence the + 1: with --frames 3 the third call
  // sees 2, and 2 + 1 reaches the limit.
  if (!options_.shotFile.empty() && options_.frames >= 0 && frames_ + 1 >= options_.frames) {
    pendingPicture_ = options_.shotFile;
  }
  if (!pendingPicture_.empty()) {
    WriteWindowPng(pendingPicture_);
    pendingPicture_.clear();
  }
  window_.Swap();
  // Where the swap does not wait for the display (no vsync, a virtual display), wait here,
  // so the game runs at the display's pace rather than as fast as it can.
  const float interval = window_.RefreshInterval();
  const float spent = std::chrono::duration<float>(Clock::now() - start).count();
  // At 60 Hz a frame that took 5 ms waits 11 ms, as 11.67 is cut to whole milliseconds. A
  // remainder of a millisecond or less is not waited for.
  if (spent < interval - 0.001f) {
    SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
  }
}

void GameLoop::PaintSaveProblem(int width, int height) {
  const std::string problem = session_.saveProblem();
  if (problem.empty()) return;
  const float pad = 10;
  TextStyle style;
  style.pixelSize = 18;
  style.richText = false;
  // Leaves 2 * pad free on each side, so a width of 1080 wraps at 1040. The floor of 100 keeps the
  // wrap width positive in a tiny window.
  style.wrapWidth = std::max(100.0f, static_cast<float>(width) - 4 * pad);
  noticeLayout_.Layout(font_, problem, style);
  // y grows upwards here, so the top edge is height itself. With 1920 pixels and a text 22 high,
  // the banner spans 1878 to 1920.
  const float top = static_cast<float>(height);
  overlay_.Rect(0, top - noticeLayout_.height() - 2 * pad, static_cast<float>(width), top,
                font_.white(), {0.55f, 0.08f, 0.08f, 0.92f});
  overlay_.Text(noticeLayout_, {2 * pad, top - pad, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1, 1});
}

int GameLoop::Run() {
  int width = 0, height = 0;
  window_.DrawableSize(width, height);
  out_ << "tycoon: playing in a " << width << "x" << height << " window (" << stats_.renderer
       << "); F1 developer overlay, F11 full screen, Escape back" << std::endl;
  while (!quit_) {
    SDL_Event e;
    if (paused_) {
      // Nothing runs while paused; wake up for events only.
      if (SDL_WaitEventTimeout(&e, 250)) HandleEvent(e);
    }
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // Events may have just paused or ended the game, so both flags are tested again before a frame
    // runs.
    if (quit_ || paused_) continue;
    Frame();
    // frames_ counts only when a limit is set. The test follows the frame, so a limit of 0 still
    // draws one.
    if (options_.frames >= 0 && ++frames_ >= options_.frames) quit_ = true;
  }
  // Quitting is what saves the time the player left.
  session_.Quit();
  return 0;
}

}  // namespace app
