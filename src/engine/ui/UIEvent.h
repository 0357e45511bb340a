// A list of handlers with no arguments: what a button calls when it is clicked. Code adds a
// handler and keeps the returned id to remove it again (a std::function cannot be compared).
// Handlers added while the event runs wait for the next Invoke; handlers removed while it runs
// are not called any more, even later in the same Invoke, so a handler may safely remove one
// that belongs to an object it has just torn down.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class UIEvent {
 public:
  using ListenerId = int;

  ListenerId AddListener(std::function<void()> listener);
  // False when no handler has that id (already removed, or never added here).
  bool RemoveListener(ListenerId id);
  void RemoveAllListeners();
  void Invoke();
  int listenerCount() const;

 private:
  struct Entry {
    ListenerId id;
    std::function<void()> fn;
    bool removed = false;
  };
  void Compact();

  std::vector<Entry> entries_;
  ListenerId nextId_ = 1;
  int invokeDepth_ = 0;
};

}  // namespace engine
