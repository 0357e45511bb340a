// The desktop window: SDL video, one resizable window with an OpenGL 3.3 core context (through
// libepoxy), vertical sync, F11 full screen. A hidden window serves the screenshot command,
// which draws into an off-screen target of its own size.
//
// The touch hints are set here, before SDL starts: the mouse is reported as touches too, and
// touches are not reported as mouse events, so the input router reads one kind of event only.
#pragma once

#include <SDL.h>

#include <string>

namespace app {

struct WindowOptions {
  int width = 1080;
  int height = 1920;
  bool hidden = false;
  // Instead of width x height: a phone's portrait window (9:16) as tall as the display allows.
  bool fitPortrait = false;
  std::string title = "Tycoon";
};

class GameWindow {
 public:
  // Throws std::runtime_error with a message for the player (no display, no GL 3.3 ...).
  explicit GameWindow(const WindowOptions& options);

  // The portrait window that fits a display area of `usableWidth` x `usableHeight`: 9:16, most
  // of the area's height, no taller than 1920, and narrowed to fit a display narrower than that.
  static void FitPortrait(int usableWidth, int usableHeight, int& width, int& height);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Why no window can open here ("" when a display looks available): checked before SDL is
  // asked, so the message can point to the headless commands.
  static std::string DisplayProblem();

  SDL_Window* window() const { return window_; }
  SDL_GLContext context() const { return context_; }
  // The size GL draws at, in pixels (larger than the window's size on a high-density screen).
  void DrawableSize(int& width, int& height) const;
  void ToggleFullscreen();
  void Swap() { SDL_GL_SwapWindow(window_); }
  // The display's refresh interval in seconds (1/60 when it does not say).
  float RefreshInterval() const;
  // Whether the driver took vertical sync.
  bool vsync() const { return vsync_; }
  const std::string& rendererName() const { return renderer_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
  bool fullscreen_ = false;
  std::string renderer_;
};

}  // namespace app
