// The developer overlay on F1: how long frames take, what the scene holds and draws, the saved
// keys and the pending timers. Drawn with Dear ImGui where Debian's libimgui-dev is installed
// (desktop only: the game's own UI never uses it); without it, the same lines are drawn with the
// game's text renderer in a corner. While ImGui has the mouse, the game does not get it.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/FontAtlas.h"
#include "app/SceneRenderer.h"
#include "app/SpriteBuffer.h"

namespace scene {
class GameSession;
}

namespace app {

struct DevStats {
  float frameMs = 0;      // the last frame, work only
  float averageMs = 0;    // over the last second
  float stepSeconds = 0;  // the step the game ran with
  FrameReport frame;
  int width = 0, height = 0;
  bool vsync = false;
  std::string renderer;
  std::string audio;
  bool paused = false;
};

class DevOverlay {
 public:
  DevOverlay(SDL_Window* window, SDL_GLContext context);
  ~DevOverlay();
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  void Toggle() { visible_ = !visible_; }
  bool visible() const { return visible_; }
  // Lets the overlay see an event; true when the overlay keeps the mouse for itself.
  bool Handle(const SDL_Event& e);
  bool wantsMouse() const;

  // The overlay's text, for either way of drawing it.
  static std::vector<std::string> Lines(const DevStats& stats, scene::GameSession& session);
  // Without ImGui: the lines into the overlay sprite list. With ImGui: nothing.
  void PaintFallback(const DevStats& stats, scene::GameSession& session, const FontAtlas& font,
                     SpriteBuffer& out, int width, int height);
  // With ImGui: its window, drawn into the bound framebuffer. Without: nothing.
  void Draw(const DevStats& stats, scene::GameSession& session);

 private:
  bool visible_ = false;
  bool imgui_ = false;
  TextLayout layout_;
};

}  // namespace app
