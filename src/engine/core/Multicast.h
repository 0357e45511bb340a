// A multicast callback: a list of handlers that all hear one call, in the order they
// subscribed. The ad service's reports, the reward broadcast and the coin change event are of this
// kind.
//
// A subscriber keeps the handle Add gave it and removes itself with it; removing a handle that
// is not subscribed (any more) changes nothing. A handler may add or remove handlers (itself
// included) while the list is being called: one removed meanwhile is not called any more, one
// added meanwhile hears only the next call.
//
// A subscription may carry an owner name, so a subscriber can ask whether it is already on the
// list (the ads hub subscribes once per ad service, however often the game starts up).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Multicast {
 public:
  using Handler = std::function<void(Args...)>;
  using Handle = std::uint64_t;  // 0 is never a valid handle

  Handle Add(Handler handler) { return Add(std::string(), std::move(handler)); }
  Handle Add(std::string owner, Handler handler) {
    if (!handler) return 0;
    Handle h = next_++;
    // While a call walks the list, a push could move the handler that is running.
    (raising_ > 0 ? added_ : entries_).push_back({h, std::move(owner), std::move(handler)});
    ++live_;
    return h;
  }

  // False when `handle` was not subscribed (any more); nothing changes then.
  bool Remove(Handle handle) {
    for (auto* list : {&entries_, &added_}) {
      for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->handle != handle || it->removed) continue;
        --live_;
        if (raising_ > 0) {
          it->removed = true;
        } else {
          list->erase(it);
        }
        return true;
      }
    }
    return false;
  }

  // Calls every handler, one after another, in subscription order.
  void Raise(Args... args) {
    // A handler that throws ends the call, but must not leave the list thinking it is still
    // being walked.
    struct Walk {
      Multicast& m;
      explicit Walk(Multicast& mc) : m(mc) { ++m.raising_; }
      ~Walk() {
        if (--m.raising_ == 0) m.Compact();
      }
      Walk(const Walk&) = delete;
      Walk& operator=(const Walk&) = delete;
    } walk(*this);
    // The size is taken once: handlers added meanwhile wait in added_.
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
      if (!entries_[i].removed) entries_[i].fn(args...);
    }
  }

  bool HasOwner(std::string_view owner) const {
    for (const auto* list : {&entries_, &added_}) {
      for (const auto& e : *list) {
        if (!e.removed && e.owner == owner) return true;
      }
    }
    return false;
  }
  std::size_t Count() const { return live_; }
  bool HasListeners() const { return live_ > 0; }

  void Clear() {
    for (auto* list : {&entries_, &added_}) {
      for (auto& e : *list) e.removed = true;
    }
    live_ = 0;
    if (raising_ == 0) Compact();
  }

 private:
  struct Entry {
    Handle handle;
    std::string owner;
    Handler fn;
    // Set by a removal during a call; the entry goes when the call is over, so a handler that
    // unsubscribes itself is not destroyed while it runs.
    bool removed = false;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    for (auto& e : added_) {
      if (!e.removed) entries_.push_back(std::move(e));
    }
    added_.clear();
  }

  std::vector<Entry> entries_;
  std::vector<Entry> added_;  // subscribed during a call, joined when it ends
  Handle next_ = 1;
  std::size_t live_ = 0;
  int raising_ = 0;
};

}  // namespace engine
