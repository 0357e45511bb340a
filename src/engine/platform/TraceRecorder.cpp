// The bounded trace record.
#include "engine/platform/TraceRecorder.h"

namespace engine {

void TraceRecorder::Write(std::string_view channel, std::string_view text) {
  entries_.push_back({std::string(channel), std::string(text)});
  // Capacity is at least 1, so the entry just added survives and back() below is valid. Counting
  // the drop in first_ keeps Mark() rising by one per write.
  if (entries_.size() > capacity_) {
    entries_.pop_front();
    ++first_;
  }
  // Copied: a listener may replace itself.
  if (listener_) {
    Listener l = listener_;
    l(entries_.back());
  }
}

std::vector<TraceRecorder::Entry> TraceRecorder::Since(std::size_t mark) const {
  std::vector<Entry> out;
  // Turns a running number into an index: with first_ 10, mark 12 starts at index 2.
  std::size_t from = mark > first_ ? mark - first_ : 0;
  for (std::size_t i = from; i < entries_.size(); ++i) out.push_back(entries_[i]);
  return out;
}

std::vector<std::string> TraceRecorder::Texts(std::string_view channel) const {
  std::vector<std::string> out;
  for (const auto& e : entries_) {
    if (e.channel == channel) out.push_back(e.text);
  }
  return out;
}

void TraceRecorder::Clear() {
  // Cleared entries count as dropped, so marks taken earlier stay valid.
  first_ += entries_.size();
  entries_.clear();
}

}  // namespace engine
