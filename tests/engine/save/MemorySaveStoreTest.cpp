// The in-memory store's bookkeeping: what a frame wrote, seen through its commits.
#include "engine/save/MemorySaveStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Keys = std::vector<std::string>;

// Feeds writes and commits to the in-memory store and reads its bookkeeping. A write that changes
// a key's presence, type or value makes the key pending; a commit turns the pending keys into the
// last commit's list and raises the count, even when there was nothing to write.
TEST(MemorySaveStore, CountsEveryCommit) {
  engine::MemorySaveStore store;
  EXPECT_EQ(store.CommitCount(), 0);
  store.Commit();
  store.SetInt("a", 1);
  store.Commit();
  EXPECT_EQ(store.CommitCount(), 2);
}

TEST(MemorySaveStore, ListsTheKeysOfTheFrameSorted) {
  engine::MemorySaveStore store;
  store.SetFloat("percent_World_1", 2.0f);
  store.SetFloat("currentCoins_World_1", 5.0f);
  // A second change to a key in the same frame still lists it once, and the list is in key order,
  // not write order.
  store.SetFloat("currentCoins_World_1", 6.0f);
  EXPECT_EQ(store.PendingKeys(), (Keys{"currentCoins_World_1", "percent_World_1"}));
  store.Commit();
  EXPECT_EQ(store.LastCommitKeys(), (Keys{"currentCoins_World_1", "percent_World_1"}));
  EXPECT_TRUE(store.PendingKeys().empty());
  // An empty commit replaces the previous list instead of leaving it in place.
  store.Commit();
  EXPECT_TRUE(store.LastCommitKeys().empty());
}

TEST(MemorySaveStore, RewritingTheSameValueChangesNothing) {
  engine::MemorySaveStore store;
  store.SetInt("CurrentLv", 2);
  store.SetString("IsAudioOnOff", "on");
  store.Commit();
  store.SetInt("CurrentLv", 2);
  store.SetString("IsAudioOnOff", "on");
  EXPECT_TRUE(store.PendingKeys().empty());
  store.SetString("CurrentLv", "2");  // same text, other type: a change
  EXPECT_EQ(store.PendingKeys(), (Keys{"CurrentLv"}));
}

TEST(MemorySaveStore, AWriteOfTheDefaultToAnAbsentKeyIsAChange) {
  engine::MemorySaveStore store;
  // Being stored is itself a change: 0 is what a reader might pass as default, but the key did not
  // exist before.
  store.SetInt("Event_PopAdCount", 0);
  EXPECT_EQ(store.PendingKeys(), (Keys{"Event_PopAdCount"}));
  EXPECT_EQ(store.Dump().size(), 1u);
}

}  // namespace
