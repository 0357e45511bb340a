// The in-memory save store's commit bookkeeping.
#include "engine/save/MemorySaveStore.h"

#include <algorithm>

namespace engine {

void MemorySaveStore::Commit() {
  ++commitCount_;
  // The frame loop commits every frame: the key texts of earlier commits are reused, so once
  // they have grown a commit allocates nothing.
  while (!lastCommitKeys_.empty()) {
    spareKeys_.push_back(std::move(lastCommitKeys_.back()));
    lastCommitKeys_.pop_back();
  }
  values_.ForEachDirty([this](const std::string& key, const SaveValueMap::Value&) {
    if (spareKeys_.empty()) {
      lastCommitKeys_.push_back(key);
    } else {
      lastCommitKeys_.push_back(std::move(spareKeys_.back()));
      spareKeys_.pop_back();
      lastCommitKeys_.back().assign(key);
    }
  });
  std::sort(lastCommitKeys_.begin(), lastCommitKeys_.end());
  values_.ClearDirty();
}

}  // namespace engine
