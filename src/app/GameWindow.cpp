// SDL window and GL context set-up.
#include "app/GameWindow.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace app {
namespace {

// Opens the game's SDL window with an OpenGL 3.3 core context and answers questions about the
// display. The constructor goes through hints, SDL start, GL attributes, window, context and
// vertical sync in that order, since each step relies on the ones before. When a step fails it
// undoes the earlier ones and throws a message for the player. DisplayProblem and FitPortrait need
// no window, and the constructor uses the latter to choose a portrait size.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

std::string GameWindow::DisplayProblem() {
#if defined(__linux__)
  const std::string driver = Env("SDL_VIDEODRIVER");
  if (!driver.empty()) return "";  // the user chose a driver (offscreen, kmsdrm ...): let SDL try
  if (Env("DISPLAY").empty() && Env("WAYLAND_DISPLAY").empty()) {
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
#endif
  return "";
}

// Works in whole numbers, height first. An area of 1920x1080 gives a height of 993 and a width of
// 558. In an area of 400x1000 the first result, 517x920, is wider than the room of 384, so the
// width becomes 384 and the height 682.
void GameWindow::FitPortrait(int usableWidth, int usableHeight, int& width, int& height) {
  // Room for the title bar and the desktop's panels round the window.
  height = std::clamp(usableHeight * 92 / 100, 160, 1920);
  width = height * 9 / 16;
  const int room = std::max(90, usableWidth * 96 / 100);
  if (width > room) {
    width = room;
    height = width * 16 / 9;
  }
}

GameWindow::GameWindow(const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("the window cannot open: ") + SDL_GetError());
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // No depth buffer: the 3D is drawn in a target of its own and the UI needs none. A window
  // without one is also what lets the software renderer stretch the 3D over it on its fast path.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  int width = options.width, height = options.height;
  if (options.fitPortrait) {
    SDL_Rect usable{0, 0, 1080, 1920};
    // If the usable area is unknown the whole display is used, panels included; the values set
    // above remain if that fails too.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    FitPortrait(usable.w, usable.h, width, height);
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width, height, flags);
  if (!window_) {
    // Copied before the clean-up, as later SDL calls may replace the error text. The destructor
    // does not run when a constructor throws, so the subsystems are released by hand.
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("the window cannot open: " + why);
  }
  context_ = SDL_GL_CreateContext(window_);
  // epoxy gives the version as major * 10 + minor, so 33 is 3.3 and 21 is reported as "2.1". It
  // needs a current context, which SDL_GL_CreateContext provides.
  if (!context_ || epoxy_gl_version() < 33) {
    std::string why = context_
                          ? "the driver offers OpenGL " + std::to_string(epoxy_gl_version() / 10) +
                                "." + std::to_string(epoxy_gl_version() % 10)
                          : std::string(SDL_GetError());
    if (context_) SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("the game needs OpenGL 3.3 (" + why +
                             "); install libgl1-mesa-dri for Mesa's software renderer");
  }
  SDL_GL_MakeCurrent(window_, context_);
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  renderer_ = name ? name : "unknown";
}

GameWindow::~GameWindow() {
  // The context goes before its window, and both before the video subsystem they depend on.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GameWindow::ToggleFullscreen() {
  // The desktop kind of full screen keeps the display's own mode and only resizes the window, so
  // the drawable size can change between frames.
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

float GameWindow::RefreshInterval() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  // A refresh rate of 0 means that SDL does not know it; the test also prevents a division by
  // zero.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    return 1.0f / static_cast<float>(mode.refresh_rate);
  }
  return 1.0f / 60;
}

}  // namespace app
