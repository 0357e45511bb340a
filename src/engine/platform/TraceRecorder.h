// A developer's view of what the platform bridges did. The shipped game drops the bridges'
// trace lines on purpose, and the analytics hooks send nothing anywhere, so without this there
// would be no way for a test or a scenario to see them. The host keeps one recorder and plugs it
// into PlatformServices; the bridges write to it when it is there.
//
// An entry is a channel ("trace", "event", "broadcast" ...) and a text. The recorder keeps the
// newest `capacity` entries, so a long run cannot grow it without end; readers take "what is new
// since I last looked" with Mark() and Since(). A listener hears every entry as it is written.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TraceRecorder {
 public:
  struct Entry {
    std::string channel;
    std::string text;
  };
  using Listener = std::function<void(const Entry&)>;

  explicit TraceRecorder(std::size_t capacity = 4096) : capacity_(capacity ? capacity : 1) {}

  void Write(std::string_view channel, std::string_view text);

  // The number of entries ever written; with Since() a reader takes what is new.
  std::size_t Mark() const { return first_ + entries_.size(); }
  // Entries written since `mark` that are still kept.
  std::vector<Entry> Since(std::size_t mark) const;
  // Every kept entry of one channel, oldest first.
  std::vector<std::string> Texts(std::string_view channel) const;
  void Clear();

  void SetListener(Listener listener) { listener_ = std::move(listener); }

 private:
  std::size_t capacity_;
  std::size_t first_ = 0;  // how many entries have been dropped from the front
  std::deque<Entry> entries_;
  Listener listener_;
};

}  // namespace engine
