// Turns SDL's input events into the engine's InputState, the only way input reaches the game.
//
// A mouse press is one touch: the front end asks SDL to report the mouse as touches as well
// (SDL_HINT_MOUSE_TOUCH_EVENTS) and not to report touches as mouse events
// (SDL_HINT_TOUCH_MOUSE_EVENTS off), and reads finger events only. So a mouse press and a real
// finger arrive the same way, once each, and the game sees the same touch list and primary
// pointer either way. The primary pointer is the finger that went down while none was down.
//
// Events are kept until the next frame is built. A finger that goes down and up between two
// frames (a quick click) gives a press on one frame and its release on the next, as the game
// has to see both. Escape and the phone's back key are the back key.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Input.h"

namespace app {

class InputRouter {
 public:
  // SDL's touch events before the frame; other events are ignored.
  void Handle(const SDL_Event& e);
  // Brings `state` up to date for the next frame on a screen of this many pixels. The scene
  // clears the per-frame edges after its frame.
  void BeginFrame(engine::InputState& state, int width, int height);
  // Every finger lifts (the window lost focus, or an overlay took the screen).
  void CancelAll(engine::InputState& state);
  // Drops the queued pointer events of the mouse (the developer overlay had them).
  void DropMouse();
  // The primary pointer's last position in pixels (origin bottom left), and whether it is down:
  // for overlays that take taps instead of the game.
  bool primaryDown() const { return primary_ >= 0; }

  static constexpr SDL_TouchID kMouseTouchId = SDL_MOUSE_TOUCHID;

 private:
  struct Pending {
    enum Kind { Down, Move, Up } kind;
    SDL_TouchID device;
    SDL_FingerID finger;
    float x, y;  // 0..1 of the window, origin top left, as SDL gives them
  };
  struct Active {
    SDL_TouchID device;
    SDL_FingerID finger;
    int id;  // the engine's finger id: the smallest free one
  };
  int Find(SDL_TouchID device, SDL_FingerID finger) const;
  int FreeId() const;

  std::deque<Pending> pending_;
  std::vector<Active> active_;
  std::vector<int> begunThisFrame_;
  int primary_ = -1;  // engine finger id of the primary pointer, -1 when none
  bool backKey_ = false;
};

}  // namespace app
