// Input as data: the host (desktop window, scenario runner, test) fills an InputState before
// each frame; the game reads it through the static Input and Screen accessors. Per-frame edges
// (pointer down/up, key down) are cleared after the frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};  // pixels, origin at the bottom left
  Vector2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

enum class KeyCode { Escape };

struct InputState {
  std::vector<Touch> touches;
  // The primary pointer (a mouse press counts as one touch as well, if the host says so).
  bool pointerDown = false;  // went down this frame
  bool pointerHeld = false;
  bool pointerUp = false;  // went up this frame
  Vector2 pointerPosition{0, 0};
  bool backKeyDown = false;  // Escape / the phone's back key, this frame

  int screenWidth = 1280;
  int screenHeight = 720;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  std::string deviceModel = "Desktop";
  // The safe area of the screen in pixels (x, y, width, height); empty means the whole screen.
  Vector4 safeArea{0, 0, 0, 0};

  // Helpers for hosts: a whole press at one point over the next frames.
  void PressPointer(Vector2 at);
  void MovePointer(Vector2 to);
  void ReleasePointer();
  void ClearEdges();
};

class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  static bool GetKeyDown(KeyCode key);
};

class Screen {
 public:
  static int width();
  static int height();
  static ScreenOrientation orientation();
  static Vector4 safeArea();
};

class SystemInfo {
 public:
  static std::string deviceModel();
};

}  // namespace engine
