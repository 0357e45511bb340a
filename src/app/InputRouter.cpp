// Finger events to touches and the primary pointer.
#include "app/InputRouter.h"

#include <algorithm>

namespace app {

void InputRouter::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Pending::Kind kind = e.type == SDL_FINGERDOWN ? Pending::Down
                           : e.type == SDL_FINGERUP ? Pending::Up
                                                    : Pending::Move;
      // Motion piles up quickly while a finger drags; only the newest place of a finger
      // matters, so a queued move of the same finger is replaced.
      if (kind == Pending::Move && !pending_.empty()) {
        Pending& last = pending_.back();
        if (last.kind == Pending::Move && last.device == e.tfinger.touchId &&
            last.finger == e.tfinger.fingerId) {
          last.x = e.tfinger.x;
          last.y = e.tfinger.y;
          break;
        }
      }
      pending_.push_back({kind, e.tfinger.touchId, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y});
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
        backKey_ = true;
      }
      break;
    default:
      break;
  }
}

int InputRouter::Find(SDL_TouchID device, SDL_FingerID finger) const {
  for (std::size_t i = 0; i < active_.size(); ++i) {
    if (active_[i].device == device && active_[i].finger == finger) return static_cast<int>(i);
  }
  return -1;
}

int InputRouter::FreeId() const {
  for (int id = 0;; ++id) {
    bool used =
        std::any_of(active_.begin(), active_.end(), [&](const Active& a) { return a.id == id; });
    if (!used) return id;
  }
}

void InputRouter::DropMouse() {
  std::erase_if(pending_, [](const Pending& p) { return p.device == kMouseTouchId; });
}

void InputRouter::BeginFrame(engine::InputState& state, int width, int height) {
  state.screenWidth = width;
  state.screenHeight = height;
  state.orientation = width >= height ? engine::ScreenOrientation::LandscapeLeft
                                      : engine::ScreenOrientation::Portrait;
  if (backKey_) state.backKeyDown = true;
  backKey_ = false;
  begunThisFrame_.clear();

  auto pixels = [&](float x, float y) {
    return engine::Vector2(x * static_cast<float>(width), (1 - y) * static_cast<float>(height));
  };
  auto touchOf = [&](int id) -> engine::Touch* {
    for (auto& t : state.touches) {
      if (t.fingerId == id) return &t;
    }
    return nullptr;
  };

  while (!pending_.empty()) {
    const Pending p = pending_.front();
    const int index = Find(p.device, p.finger);
    if (p.kind == Pending::Down) {
      if (index >= 0) {  // a repeated down: take it as a move
        pending_.front().kind = Pending::Move;
        continue;
      }
      const int id = FreeId();
      active_.push_back({p.device, p.finger, id});
      engine::Touch t;
      t.fingerId = id;
      t.position = pixels(p.x, p.y);
      t.phase = engine::TouchPhase::Began;
      state.touches.push_back(t);
      begunThisFrame_.push_back(id);
      if (primary_ < 0 && !state.pointerHeld) {
        primary_ = id;
        state.PressPointer(t.position);
      }
    } else {
      if (index < 0) {  // a finger we never saw go down (it began before the window had focus)
        pending_.pop_front();
        continue;
      }
      const int id = active_[static_cast<std::size_t>(index)].id;
      const bool begun =
          std::find(begunThisFrame_.begin(), begunThisFrame_.end(), id) != begunThisFrame_.end();
      // A release of a finger that went down in this very frame waits for the next one, and so
      // does everything queued after it, to keep the order.
      if (p.kind == Pending::Up && begun) break;
      engine::Touch* t = touchOf(id);
      engine::Vector2 at = pixels(p.x, p.y);
      if (t) {
        t->deltaPosition += at - t->position;
        t->position = at;
        if (p.kind == Pending::Up) {
          t->phase = engine::TouchPhase::Ended;
        } else if (t->phase != engine::TouchPhase::Began) {
          t->phase = engine::TouchPhase::Moved;
        }
      }
      if (id == primary_) {
        state.MovePointer(at);
        if (p.kind == Pending::Up) {
          state.ReleasePointer();
          primary_ = -1;
        }
      }
      if (p.kind == Pending::Up) active_.erase(active_.begin() + index);
    }
    pending_.pop_front();
  }
}

void InputRouter::CancelAll(engine::InputState& state) {
  pending_.clear();
  active_.clear();
  for (auto& t : state.touches) t.phase = engine::TouchPhase::Canceled;
  if (primary_ >= 0 || state.pointerHeld) state.ReleasePointer();
  primary_ = -1;
}

}  // namespace app
