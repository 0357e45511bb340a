// Timed tasks written as C++20 coroutines, started and stopped by name on a component:
//
//   engine::Coroutine UnpauseCoro() {
//     co_await engine::WaitForSeconds{0.25f};
//     isPaused = false;
//   }
//   StartCoroutine("UnpauseCoro", UnpauseCoro());
//
// The scene resumes a waiting task in the frame in which its wait has run out (after the
// per-frame ticks, with the delayed calls). A task dies with its component, stops when the
// component's object is deactivated, and can be stopped by name.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct WaitForSeconds {
  float seconds;
};
// Resume in the next frame.
struct NextFrame {};

class Coroutine {
 public:
  struct promise_type {
    float waitSeconds = 0;  // < 0: resume next frame
    std::exception_ptr error;
    Coroutine get_return_object() {
      return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::suspend_always await_transform(WaitForSeconds w) {
      waitSeconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      waitSeconds = -1;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Coroutine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Runs the task to its next wait; returns the wait (seconds, < 0 for next frame). Rethrows
  // what the task threw.
  float Resume() {
    handle_.resume();
    if (auto e = handle_.promise().error) {
      handle_.promise().error = nullptr;
      std::rethrow_exception(e);
    }
    return handle_.promise().waitSeconds;
  }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

}  // namespace engine
