// The save store that lives in memory only: what tests, the simulator and headless runs use.
// It behaves like the real store (read-your-writes, typed values, a key read with another type
// reads as the default) and Commit() writes nothing, but it counts commits and keeps the keys
// each commit closed, so a test can see what a frame wrote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SaveStore.h"
#include "engine/save/MappedSaveStore.h"

namespace engine {

class MemorySaveStore final : public MappedSaveStore {
 public:
  void Commit() override;

  // Every Commit() call, including those with nothing to write.
  int CommitCount() const { return commitCount_; }
  // The keys changed since the last commit, sorted. A write of the value a key already holds
  // changes nothing and is not listed (the real store does not write it either).
  std::vector<std::string> PendingKeys() const { return values_.DirtyKeys(); }
  // The keys the last Commit() made permanent, sorted (empty if it had nothing to write).
  const std::vector<std::string>& LastCommitKeys() const { return lastCommitKeys_; }

 private:
  int commitCount_ = 0;
  std::vector<std::string> lastCommitKeys_;
  std::vector<std::string> spareKeys_;  // texts of earlier commits, kept for their storage
};

}  // namespace engine
