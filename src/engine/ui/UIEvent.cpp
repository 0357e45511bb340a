// Button click handlers: add, remove, invoke, safe against changes made by the handlers.
#include "engine/ui/UIEvent.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

UIEvent::ListenerId UIEvent::AddListener(std::function<void()> listener) {
  if (!listener) {
    throw std::invalid_argument("UIEvent::AddListener: the handler is empty; pass a callable");
  }
  entries_.push_back({nextId_, std::move(listener), false});
  return nextId_++;
}

bool UIEvent::RemoveListener(ListenerId id) {
  for (Entry& e : entries_) {
    if (e.id == id && !e.removed) {
      e.removed = true;
      Compact();
      return true;
    }
  }
  return false;
}

void UIEvent::RemoveAllListeners() {
  for (Entry& e : entries_) e.removed = true;
  Compact();
}

void UIEvent::Invoke() {
  ++invokeDepth_;
  // Only the handlers there at the start; walk by index since handlers may add more.
  const std::size_t n = entries_.size();
  try {
    for (std::size_t i = 0; i < n; ++i) {
      if (entries_[i].removed) continue;
      // Copy: the handler may remove itself, and its captures must live until it returns.
      auto fn = entries_[i].fn;
      fn();
    }
  } catch (...) {
    --invokeDepth_;
    Compact();
    throw;
  }
  --invokeDepth_;
  Compact();
}

int UIEvent::listenerCount() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void UIEvent::Compact() {
  if (invokeDepth_ > 0) return;
  std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

}  // namespace engine
