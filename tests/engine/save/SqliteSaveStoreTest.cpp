// The SQLite store on good files: what reaches the disk and when, the stored types, the
// backups, and where the file lives.
#include "engine/save/SqliteSaveStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "SaveTestFiles.h"
#include "engine/core/Debug.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveOpenStatus;
using engine::SqliteSaveStore;
using savetest::ReadFile;
using savetest::Sibling;

// Runs a one-value query on a database file directly, bypassing the store.
std::string QueryText(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // A failed query returns this text, so a comparison fails with a readable value and cannot be
  // mistaken for an empty result.
  std::string out = "<error>";
  // Read-only and without the create flag: a missing file is an error here, not a new empty
  // database.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(st, 0);
      // The text belongs to the statement and dies with it, so it is copied into out before the
      // finalize below.
      out = text ? reinterpret_cast<const char*>(text) : "<null>";
    }
    sqlite3_finalize(st);
  }
  // SQLite usually hands out a handle even when the open fails, so it is closed on both paths.
  sqlite3_close(db);
  return out;
}

class SqliteSaveStoreTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts with its own folder and no
  // save.
  fs::path Path() const { return dir_ / "save.db"; }
  savetest::TempDir dir_;
};

TEST_F(SqliteSaveStoreTest, ANewFileIsCreatedQuietly) {
  SqliteSaveStore store(Path());
  EXPECT_EQ(store.Report().status, SaveOpenStatus::Created);
  EXPECT_TRUE(store.Persistent());
  EXPECT_TRUE(store.Notice().empty());
  EXPECT_TRUE(fs::exists(Path()));
}

TEST_F(SqliteSaveStoreTest, CommittedValuesAreThereAfterReopening) {
  {
    SqliteSaveStore store(Path());
    store.SetInt("CurrentLv", 7);
    store.SetFloat("currentCoins_World_3", 1234.5f);
    store.SetString("LVState_lv3", "Build");
    store.Commit();
  }
  SqliteSaveStore store(Path());
  EXPECT_EQ(store.Report().status, SaveOpenStatus::Opened);
  EXPECT_TRUE(store.Notice().empty());
  // The defaults passed here differ from the stored values, so a key that was lost cannot pass as
  // one that was read.
  EXPECT_EQ(store.GetInt("CurrentLv", 1), 7);
  EXPECT_EQ(store.GetFloat("currentCoins_World_3", 0.0f), 1234.5f);
  EXPECT_EQ(store.GetString("LVState_lv3", "UnBuild"), "Build");
}

TEST_F(SqliteSaveStoreTest, ClosingCommitsWhatIsPending) {
  {
    SqliteSaveStore store(Path());
    // There is no Commit on purpose: the destructor has to write the value.
    store.SetInt("Event_PopAdCount", 3);
  }
  SqliteSaveStore store(Path());
  EXPECT_EQ(store.GetInt("Event_PopAdCount", 0), 3);
}

TEST_F(SqliteSaveStoreTest, ACommitWritesOneTransactionAndOnlyWhenSomethingChanged) {
  SqliteSaveStore store(Path());
  // Nothing has been set yet, so the count stays 0. The fifty keys below then share one
  // transaction, a repeated value adds none, and changing k3 from 3 to 4 makes the second.
  store.Commit();
  EXPECT_EQ(store.TransactionCount(), 0);
  for (int i = 0; i < 50; ++i) store.SetInt("k" + std::to_string(i), i);
  store.Commit();
  EXPECT_EQ(store.TransactionCount(), 1);
  store.Commit();
  store.SetInt("k3", 3);  // the value it already has
  store.Commit();
  EXPECT_EQ(store.TransactionCount(), 1);
  store.SetInt("k3", 4);
  store.Commit();
  EXPECT_EQ(store.TransactionCount(), 2);
}

TEST_F(SqliteSaveStoreTest, TheFileIsInWalModeWithTypedRows) {
  {
    SqliteSaveStore store(Path());
    store.SetInt("i", 1);
    store.SetFloat("f", 0.5f);
    store.SetString("t", "x");
    store.Commit();
    // While the store is open the file is locked; look at it once closed.
  }
  EXPECT_FALSE(fs::exists(Sibling(Path(), "-wal")));  // folded in at close
  EXPECT_FALSE(fs::exists(Sibling(Path(), "-shm")));  // exclusive locking: never made
  // WAL mode is recorded in the database file, so it can be read after the store has closed.
  EXPECT_EQ(QueryText(Path(), "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(QueryText(Path(), "PRAGMA user_version"), "1");
  // The type column holds the store's own code and typeof gives SQLite's storage class. The two
  // must agree: 0 with integer, 1 with real, 2 with text.
  EXPECT_EQ(QueryText(Path(), "SELECT type || ':' || typeof(value) FROM prefs WHERE key='i'"),
            "0:integer");
  EXPECT_EQ(QueryText(Path(), "SELECT type || ':' || typeof(value) FROM prefs WHERE key='f'"),
            "1:real");
  EXPECT_EQ(QueryText(Path(), "SELECT type || ':' || typeof(value) FROM prefs WHERE key='t'"),
            "2:text");
}

TEST_F(SqliteSaveStoreTest, ANewTypeReplacesTheKeyOnDiskToo) {
  {
    SqliteSaveStore store(Path());
    store.SetInt("k", 5);
    // The int is committed first so that the string has to replace a row already on disk, not just
    // a pending value.
    store.Commit();
    store.SetString("k", "five");
    store.Commit();
  }
  SqliteSaveStore store(Path());
  // A key has one type at a time, so asking for the old type gives the default. The Dump size of 1
  // shows that no second entry was left behind.
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("k", ""), "five");
  EXPECT_EQ(store.Dump().size(), 1u);
}

TEST_F(SqliteSaveStoreTest, FloatsComeBackBitForBit) {
  // The list holds both zero-sign and range extremes as well as values that decimal text would
  // easily round. 16777217 needs 25 bits and a float has 24, so that literal is already 16777216
  // before it is stored.
  const float cases[] = {0.1f,
                         1.0f / 3.0f,
                         -0.0f,
                         std::numeric_limits<float>::denorm_min(),
                         FLT_MIN,
                         FLT_MAX,
                         -FLT_MAX,
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         16777217.0f,
                         123456.789f,
                         std::nextafter(1.0f, 2.0f)};
  {
    SqliteSaveStore store(Path());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      store.SetFloat("f" + std::to_string(i), cases[i]);
    }
    // NaN is kept out of the list because its exact bits are not compared. SQLite turns a NaN
    // bound as a number into NULL, so it cannot simply pass through as a REAL.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.Commit();
  }
  SqliteSaveStore store(Path());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const float back = store.GetFloat("f" + std::to_string(i), 42.0f);
    // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(cases[i]))
        << "case " << i << ": wrote " << cases[i] << ", read " << back;
  }
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 0.0f)));
}

TEST_F(SqliteSaveStoreTest, IntsAndTextsComeBackExactly) {
  // The length of 3 is needed, or the string would end at the zero byte and hold just "a".
  const std::string nul("a\0b", 3);
  // SQLite pages are at most 65,536 bytes, so 100,000 characters cannot fit in one page.
  const std::string big(100000, 'z');
  {
    SqliteSaveStore store(Path());
    store.SetInt("min", std::numeric_limits<int>::min());
    store.SetInt("max", std::numeric_limits<int>::max());
    store.SetString("empty", "");
    store.SetString("nul", nul);
    store.SetString("unicode", "Wasserpark \xE6\xB0\xB4 \xF0\x9F\x8C\x8A");
    store.SetString("big", big);
    // Key and value are full of SQL quotes and parameter marks. They must be handled as data;
    // pasted into a statement they would change its meaning.
    store.SetString("'); DROP TABLE prefs; --", "\"quoted\" 'text' ?1 :name");
    store.SetInt("", 9);
    store.Commit();
  }
  SqliteSaveStore store(Path());
  EXPECT_EQ(store.Report().status, SaveOpenStatus::Opened);
  EXPECT_EQ(store.GetInt("min", 0), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetInt("max", 0), std::numeric_limits<int>::max());
  // The default is not empty, so this tells a stored empty string from a missing key.
  EXPECT_EQ(store.GetString("empty", "def"), "");
  EXPECT_EQ(store.GetString("nul", ""), nul);
  EXPECT_EQ(store.GetString("unicode", ""), "Wasserpark \xE6\xB0\xB4 \xF0\x9F\x8C\x8A");
  EXPECT_EQ(store.GetString("big", ""), big);
  EXPECT_EQ(store.GetString("'); DROP TABLE prefs; --", ""), "\"quoted\" 'text' ?1 :name");
  EXPECT_EQ(store.GetInt("", 0), 9);
}

TEST_F(SqliteSaveStoreTest, BackupsAreMadeWhenAskedNotAtOpen) {
  for (int session = 1; session <= 2; ++session) {
    SqliteSaveStore store(Path());
    store.SetInt("session", session);
  }
  const fs::path bak1 = SqliteSaveStore::BackupPath(Path(), 1);
  const fs::path bak2 = SqliteSaveStore::BackupPath(Path(), 2);
  EXPECT_FALSE(fs::exists(bak1)) << "opening a save takes no backup of it";
  {
    SqliteSaveStore store(Path());
    // This backup holds session=2. The one after the commit below holds 3 and pushes this one to
    // bak2, which gives the 3 and 2 checked further down.
    ASSERT_TRUE(store.MakeBackup());
    store.SetInt("session", 3);
    store.Commit();
    ASSERT_TRUE(store.MakeBackup());
  }
  EXPECT_EQ(QueryText(bak1, "PRAGMA quick_check"), "ok");
  EXPECT_EQ(QueryText(bak1, "PRAGMA journal_mode"), "delete");  // one file, no side files
  EXPECT_EQ(QueryText(bak1, "SELECT value FROM prefs WHERE key='session'"), "3");
  EXPECT_EQ(QueryText(bak2, "SELECT value FROM prefs WHERE key='session'"), "2");
  // Neither a half-made backup name nor a third backup may be left in the folder.
  EXPECT_FALSE(fs::exists(Sibling(Path(), ".bak-new")));
  EXPECT_FALSE(fs::exists(Sibling(Path(), ".bak3")));
  { SqliteSaveStore store(Path()); }
  // Another open and close must not rotate the backups either.
  EXPECT_EQ(QueryText(bak1, "SELECT value FROM prefs WHERE key='session'"), "3");
}

// A disk that fills up: the commit fails, the values stay in memory and pending, one warning is
// logged, and the next commit after space is back writes them. Run in a child process because
// the file-size limit that stands in for the full disk applies to the whole process.
TEST_F(SqliteSaveStoreTest, AFailedCommitKeepsTheKeysAndTriesAgain) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    // Created after the fork, because an SQLite connection must not be carried from a parent into
    // its child.
    SqliteSaveStore store(Path());
    store.SetInt("small", 1);
    store.Commit();
    const std::size_t mark = engine::Debug::Mark();
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered, which a process may raise again up to the hard limit without
    // special rights.
    const rlim_t unlimited = limit.rlim_cur;
    // 64 KiB is far below the 1 MiB value set next, so that commit cannot fit.
    limit.rlim_cur = 64 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string big(1 << 20, 'x');
    store.SetString("big", big);
    store.Commit();
    // Test macros in the child would not report to the parent, so each check has its own exit
    // code, 10 to 13, and 0 means that all passed.
    if (!store.CommitFailing()) ::_exit(10);
    store.Commit();  // still failing: no second warning
    if (store.GetString("big", "") != big) ::_exit(11);
    const auto logged = engine::Debug::Since(mark);
    if (std::count_if(logged.begin(), logged.end(), [](const engine::LogEntry& e) {
          return e.kind == engine::LogKind::Warning;
        }) != 1) {
      ::_exit(12);
    }
    limit.rlim_cur = unlimited;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The child leaves through _exit, which runs no destructors, so no commit at close can help:
    // this call has to write the big value itself.
    store.Commit();
    ::_exit(store.CommitFailing() ? 13 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // False if a signal ended the child, in which case there is no exit code to read.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  SqliteSaveStore store(Path());
  // The child never closed its store, so this open also shows that its lock ended with the process
  // and that its committed data can be read.
  EXPECT_EQ(store.Report().status, SaveOpenStatus::Opened);
  EXPECT_EQ(store.GetInt("small", 0), 1);
  EXPECT_EQ(store.GetString("big", "").size(), std::size_t{1} << 20);
}

TEST_F(SqliteSaveStoreTest, MissingFoldersAreCreated) {
  const fs::path nested = dir_ / "a" / "b" / "save.db";
  SqliteSaveStore store(nested);
  EXPECT_EQ(store.Report().status, SaveOpenStatus::Created);
  EXPECT_TRUE(fs::is_directory(dir_ / "a" / "b"));
}

TEST_F(SqliteSaveStoreTest, AnUnusableFolderGivesAnUnsavedSessionThatStillWorks) {
  savetest::WriteFile(dir_ / "blocker", "a file where the folder should be");
  // A regular file stands where a folder is needed, so creating the path fails even for root, whom
  // permissions would not stop.
  SqliteSaveStore store(dir_ / "blocker" / "tycoon" / "save.db");
  EXPECT_EQ(store.Report().status, SaveOpenStatus::Unavailable);
  EXPECT_FALSE(store.Persistent());
  EXPECT_FALSE(store.Notice().empty());
  store.SetInt("CurrentLv", 2);
  store.Commit();
  EXPECT_EQ(store.GetInt("CurrentLv", 1), 2);
  EXPECT_EQ(ReadFile(dir_ / "blocker"), "a file where the folder should be");
}

// Sets or clears environment variables for one test and puts them back after.
class ScopedEnv {
 public:
  // name is kept as a pointer and must outlive this object; the tests pass literals. A null value
  // means that the variable is unset, while an empty string sets it to empty.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied, because a later setenv or unsetenv can make the pointer from getenv
    // invalid.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // The optional keeps a variable that was unset apart from one that was empty, so both come
    // back as they were.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SqliteSaveStoreDefaultPath, UsesXdgDataHome) {
  ScopedEnv xdg("XDG_DATA_HOME", "/data/me");
  ScopedEnv home("HOME", "/home/me");
  EXPECT_EQ(SqliteSaveStore::DefaultPath(), fs::path("/data/me/tycoon/save.db"));
}

TEST(SqliteSaveStoreDefaultPath, FallsBackToHomeWhenXdgIsUnsetEmptyOrRelative) {
  ScopedEnv home("HOME", "/home/me");
  // The cast gives all three items the type const char*; a bare nullptr would keep the list's type
  // from being deduced. XDG_DATA_HOME is put back after each turn, while HOME stays set
  // throughout.
  for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    ScopedEnv xdg("XDG_DATA_HOME", xdgValue);
    EXPECT_EQ(SqliteSaveStore::DefaultPath(), fs::path("/home/me/.local/share/tycoon/save.db"))
        << (xdgValue ? xdgValue : "(unset)");
  }
}

}  // namespace
