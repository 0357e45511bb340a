// Static input accessors over the current scene's input state.
#include "engine/core/Input.h"

#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"

namespace engine {
namespace {
// Answers the game's input and screen queries from the current scene's InputState, looked up anew
// through State(), which throws std::logic_error when there is no current scene. The pointer
// methods write that state. ClearEdges drops the one-frame flags but keeps the held flag and
// position, so it must run after the game has read the frame.
InputState& State() {
  Scene* s = Scene::Current();
  if (!s) throw std::logic_error("Input: no scene is running; create a Scene first");
  return s->input();
}
}  // namespace

void InputState::PressPointer(Vector2 at) {
  pointerDown = true;
  pointerHeld = true;
  pointerPosition = at;
}
void InputState::MovePointer(Vector2 to) {
  pointerPosition = to;
}
void InputState::ReleasePointer() {
  // Taken from the held flag before that is cleared, so a release without a press gives no up
  // edge.
  pointerUp = pointerHeld;
  pointerHeld = false;
}
void InputState::ClearEdges() {
  pointerDown = false;
  pointerUp = false;
  backKeyDown = false;
  for (auto it = touches.begin(); it != touches.end();) {
    // Finished touches stay readable until this call; erase already yields the next element, so
    // only the other branch advances.
    if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
      it = touches.erase(it);
    } else {
      if (it->phase == TouchPhase::Began || it->phase == TouchPhase::Moved) {
        it->phase = TouchPhase::Stationary;
      }
      it->deltaPosition = {0, 0};
      ++it;
    }
  }
}

int Input::touchCount() {
  return static_cast<int>(State().touches.size());
}
Touch Input::GetTouch(int index) {
  auto& t = State().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) {
    throw std::out_of_range("Input::GetTouch(" + std::to_string(index) +
                            "): " + std::to_string(t.size()) + " touches this frame");
  }
  return t[static_cast<std::size_t>(index)];
}
bool Input::GetMouseButtonDown(int button) {
  // Other buttons return false before State() is reached, so they never throw here.
  return button == 0 && State().pointerDown;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && State().pointerHeld;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && State().pointerUp;
}
Vector2 Input::mousePosition() {
  return State().pointerPosition;
}
bool Input::GetKeyDown(KeyCode key) {
  return key == KeyCode::Escape && State().backKeyDown;
}

int Screen::width() {
  return State().screenWidth;
}
int Screen::height() {
  return State().screenHeight;
}
ScreenOrientation Screen::orientation() {
  return State().orientation;
}
Vector4 Screen::safeArea() {
  const InputState& s = State();
  // A width or height of zero or less counts as unset: a 1280 by 720 screen then gives {0, 0,
  // 1280, 720}.
  if (s.safeArea.z <= 0 || s.safeArea.w <= 0) {
    return {0, 0, static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)};
  }
  return s.safeArea;
}
std::string SystemInfo::deviceModel() {
  return State().deviceModel;
}

}  // namespace engine
