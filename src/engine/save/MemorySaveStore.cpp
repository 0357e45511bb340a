// The in-memory save store's commit bookkeeping.
#include "engine/save/MemorySaveStore.h"

namespace engine {

void MemorySaveStore::Commit() {
  ++commitCount_;
  lastCommitKeys_ = values_.DirtyKeys();
  values_.ClearDirty();
}

}  // namespace engine
