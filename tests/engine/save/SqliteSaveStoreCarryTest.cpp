// Carrying a save: Inspect reads a save without a byte changing beside it (also the save of a
// game that crashed, whose last frames are only in its WAL), and ReplaceAll swaps the values
// whole after keeping the replaced save as the newest backup.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SaveTestFiles.h"
#include "engine/save/SqliteSaveStore.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveValueMap;
using engine::SqliteSaveStore;
using Status = SqliteSaveStore::Snapshot::Status;

// Every file of a folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
  // Keyed by file name without the folder, so comparing two maps shows a file that was added,
  // removed or changed by a single byte.
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    out[e.path().filename().string()] = savetest::ReadFile(e.path());
  }
  return out;
}

std::string DumpText(const std::vector<engine::SaveEntry>& entries) {
  std::string out;
  // Types are left out: a float 2 and an int 2 give the same line.
  for (const auto& e : entries) out += e.key + "=" + e.value + "\n";
  return out;
}

std::string DumpText(const SaveValueMap& values) {
  return DumpText(values.Dump());
}

// Holds one save path in a folder of its own. MakeSave opens the save, writes and closes it again,
// so the tests can build up a history of saves, then read them through Inspect and compare the
// text of their values.
class SqliteSaveStoreCarry : public ::testing::Test {
 protected:
  fs::path Path() const { return dir_ / "save.db"; }
  // There is no Commit here: closing the store at the end of the function writes what is pending.
  // Keys it does not set stay as they were in an existing save.
  void MakeSave(float coins, int level, const char* only = nullptr) {
    SqliteSaveStore store(Path());
    store.SetFloat("coins", coins);
    store.SetInt("level", level);
    if (only) store.SetString(only, "x");
  }
  savetest::TempDir dir_;
};

TEST_F(SqliteSaveStoreCarry, InspectReadsAClosedSaveAndChangesNothingBesideIt) {
  MakeSave(12.5f, 3);
  const auto before = Files(dir_.path());
  const auto snap = SqliteSaveStore::Inspect(Path());
  EXPECT_EQ(snap.status, Status::Read) << snap.problem;
  EXPECT_EQ(DumpText(snap.values), "coins=12.5\nlevel=3\n");
  EXPECT_EQ(Files(dir_.path()), before);
}

TEST_F(SqliteSaveStoreCarry, InspectReadsTheFramesACrashedGameLeftInItsWal) {
  savetest::TempDir crashed;
  {
    SqliteSaveStore store(Path());
    store.SetInt("level", 7);
    store.Commit();
    // The files as a game killed now leaves them: the last commit only in the WAL.
    for (const auto& e : fs::directory_iterator(dir_.path())) {
      // Copied while the store is still open, since SQLite normally folds the WAL into the
      // database and deletes it when the last connection closes.
      fs::copy_file(e.path(), crashed / e.path().filename().string());
    }
  }
  // Without a WAL in the copy the test would pass without having read one.
  ASSERT_TRUE(fs::exists(crashed / "save.db-wal"));
  const auto before = Files(crashed.path());
  const auto snap = SqliteSaveStore::Inspect(crashed / "save.db");
  EXPECT_EQ(snap.status, Status::Read) << snap.problem;
  EXPECT_EQ(DumpText(snap.values), "level=7\n");
  EXPECT_EQ(Files(crashed.path()), before);
}

TEST_F(SqliteSaveStoreCarry, InspectOfADamagedOrMissingSaveSaysSoAndChangesNothing) {
  // The bytes lack the header that an SQLite file starts with.
  savetest::WriteFile(Path(), std::string(5000, 'x'));
  const auto before = Files(dir_.path());
  const auto snap = SqliteSaveStore::Inspect(Path());
  EXPECT_EQ(snap.status, Status::Unreadable);
  EXPECT_FALSE(snap.problem.empty());
  EXPECT_EQ(Files(dir_.path()), before);
  EXPECT_EQ(SqliteSaveStore::Inspect(dir_ / "none.db").status, Status::Missing);
}

TEST_F(SqliteSaveStoreCarry, InspectLeavesASaveARunningGameHoldsToThatGame) {
  SqliteSaveStore game(Path());
  game.SetInt("level", 2);
  game.Commit();
  const auto snap = SqliteSaveStore::Inspect(Path());
  EXPECT_EQ(snap.status, Status::InUse);
  EXPECT_NE(snap.problem.find("save.db.lock"), std::string::npos) << snap.problem;
  // SQLite's usual locks on Unix belong to the process, and closing any descriptor of a file drops
  // them. Inspect ran in this same process, so a further commit shows that the game can still
  // write.
  game.SetInt("level", 3);
  game.Commit();
  EXPECT_FALSE(game.CommitFailing()) << "the game's own locks are untouched";
}

TEST_F(SqliteSaveStoreCarry, ReplaceAllKeepsTheReplacedSaveAsTheNewestBackupOnce) {
  auto backup = [&](int n) {
    return DumpText(SqliteSaveStore::Inspect(SqliteSaveStore::BackupPath(Path(), n)).values);
  };
  MakeSave(1, 1, "old only");
  {
    SqliteSaveStore store(Path());
    ASSERT_TRUE(store.MakeBackup());
  }
  MakeSave(2, 2);
  // Read now, while it is number 1; the next backup moves it to number 2. It holds "old only" with
  // coins and level 1.
  const std::string first = backup(1);
  // Still has "old only", because the second MakeSave set just coins and level.
  const std::string replaced = DumpText(SqliteSaveStore::Inspect(Path()).values);

  SaveValueMap imported;
  imported.SetFloat("coins", 99);
  imported.SetString("new only", "y");
  std::string error;
  {
    // The host has just backed the save up: that backup is the replaced save already.
    SqliteSaveStore store(Path());
    ASSERT_TRUE(store.MakeBackup());
    // The newest backup already equals the save, so no second copy is made; one more would push
    // the first backup on to number 3.
    ASSERT_TRUE(store.ReplaceAll(imported, error)) << error;
    EXPECT_EQ(DumpText(store.Dump()), "coins=99\nnew only=y\n");
  }
  // Inspected after the block has closed the store; a save held open would be reported as in use.
  EXPECT_EQ(DumpText(SqliteSaveStore::Inspect(Path()).values), "coins=99\nnew only=y\n");
  EXPECT_EQ(backup(1), replaced);
  EXPECT_EQ(backup(2), first) << "not pushed out by a second copy of the replaced save";

  SaveValueMap again;
  again.SetInt("level", 3);
  {
    SqliteSaveStore store(Path());
    // No backup was made by hand this time, so ReplaceAll makes it: the values with coins 99
    // become number 1 and the earlier replaced save moves to number 2.
    ASSERT_TRUE(store.ReplaceAll(again, error)) << error;
  }
  EXPECT_EQ(DumpText(SqliteSaveStore::Inspect(Path()).values), "level=3\n");
  EXPECT_EQ(backup(1), "coins=99\nnew only=y\n");
  EXPECT_EQ(backup(2), replaced);
}

TEST_F(SqliteSaveStoreCarry, ReplaceAllRefusesASaveAnotherGameHolds) {
  MakeSave(5, 5);
  SqliteSaveStore game(Path());
  // Taken before the second store opens, so the final comparison covers its opening as well as the
  // refused replacement.
  const auto before = Files(dir_.path());
  SqliteSaveStore second(Path());
  SaveValueMap imported;
  imported.SetInt("level", 9);
  std::string error;
  EXPECT_FALSE(second.ReplaceAll(imported, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Files(dir_.path()), before);
}

}  // namespace
