// The SQLite store on bad files: a save it cannot read is kept aside byte for byte, a good
// backup is restored or a new save started, the player is told; a save another game holds is
// not touched at all.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "SaveTestFiles.h"
#include "engine/core/Debug.h"
#include "engine/save/SqliteSaveStore.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveOpenStatus;
using engine::SqliteSaveStore;
using savetest::ReadFile;
using savetest::Sibling;
using savetest::WriteFile;

// Gives SqliteSaveStore files it cannot use or may not touch, then checks both its report and what
// is left on disk. The parameterized suite runs each maker in kBadFiles with and without a backup:
// the bytes are written over save.db, a store opens it, and the copy set aside is compared with
// them. The fixture suite covers cases that depend on history: numbered .broken files, rotated
// backups, a stray journal, locks and permissions. Except where a lock is the subject, a store is
// destroyed before its save is overwritten or reopened, because an open store locks the save and
// commits pending values on closing.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // ASSERT leaves only this function; the maker that called it goes on and returns whatever file
  // it finds.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // EXPECT rather than ASSERT, so that a failed statement still reaches the cleanup below. On
  // success error stays null, and a null char pointer must not be streamed, hence the empty text.
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// A real save with enough rows to span many pages, as the bytes of its single file.
std::string GoodSaveBytes() {
  savetest::TempDir dir;
  {
    // The store must be closed before the file is read: closing folds the -wal into save.db, and
    // until then rows could be missing from the single file. 400 values of 60 characters make at
    // least 24,000 bytes, which the DamagedPage case relies on.
    SqliteSaveStore store(dir / "save.db");
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(60, 'v'));
  }
  return ReadFile(dir / "save.db");
}

// The mt19937 sequence is fixed by the C++ standard, so the same n and seed give the same bytes on
// each run and a failing case can be repeated.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(rng() & 0xff);
  return out;
}

// Builds the bad file of one case in `dir` (a scratch folder) and returns its bytes.
using BadFileMaker = std::string (*)(const savetest::TempDir& dir);

// The name becomes part of the test name, so it may hold only letters, digits and underscores. The
// maker is a plain function pointer, so its lambda cannot capture; what it needs comes in through
// `dir`.
struct BadFile {
  const char* name;
  BadFileMaker make;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.name;
}

// The cases go from files that are not SQLite at all, through cut or damaged databases, to sound
// databases whose content is not a save this store can read. The last kind opens without an SQLite
// error, so the content itself has to be checked.
const BadFile kBadFiles[] = {
    {"RandomBytes", [](const savetest::TempDir&) { return RandomBytes(8192, 7); }},
    {"TextFile",
     [](const savetest::TempDir&) {
       return std::string("coins=1000\nlevel=5\nThis is not a database.\n");
     }},
    {"TruncatedDatabase",
     [](const savetest::TempDir&) {
       std::string bytes = GoodSaveBytes();
       // The SQLite header at the front survives the cut, so the file still looks like a database
       // from its first bytes.
       return bytes.substr(0, bytes.size() / 2);
     }},
    {"HeaderOnly", [](const savetest::TempDir&) { return GoodSaveBytes().substr(0, 100); }},
    {"DamagedPage",
     [](const savetest::TempDir&) {
       std::string bytes = GoodSaveBytes();
       const std::string noise = RandomBytes(4096, 11);
       // Replaces bytes 8192 to 12287 and leaves the header and the length as they were. The save
       // from GoodSaveBytes must stay longer than 12,288 bytes, or the copy would run past the end
       // of the string.
       std::copy(noise.begin(), noise.end(), bytes.begin() + 4096 * 2);
       return bytes;
     }},
    {"AnotherProgramsDatabase",
     [](const savetest::TempDir& dir) {
       RunSql(dir / "other.db",
              "CREATE TABLE scores(name TEXT, points INTEGER);"
              "INSERT INTO scores VALUES('me', 10);");
       return ReadFile(dir / "other.db");
     }},
    {"NewerFormat",
     [](const savetest::TempDir& dir) {
       { SqliteSaveStore store(dir / "newer.db"); }
       // The store itself writes user_version 1, so 2 plays the later format. All else in the file
       // is as the store made it, which leaves the version as the only reason to refuse it.
       RunSql(dir / "newer.db", "PRAGMA user_version=2;");
       return ReadFile(dir / "newer.db");
     }},
    {"ValueOfTheWrongType",
     [](const savetest::TempDir& dir) {
       { SqliteSaveStore store(dir / "wrong.db"); }
       // Type 0 marks an int, but the value is text. Leaving WAL mode first puts the insert
       // straight into the main file, the only one that ReadFile returns.
       RunSql(dir / "wrong.db",
              "PRAGMA journal_mode=DELETE;"
              "INSERT INTO prefs VALUES('CurrentLv', 0, 'three');");
       return ReadFile(dir / "wrong.db");
     }},
};

// The parameter is a bad file plus whether a backup exists. The makers work in scratch_, so their
// databases and side files never lie beside the save under test in dir_.
class SqliteSaveStoreRecovery : public ::testing::TestWithParam<std::tuple<BadFile, bool>> {
 protected:
  fs::path Path() const { return dir_ / "save.db"; }

  // Two sessions, the first backed up as a session that ran well: bak1 holds session=1.
  void MakeSaveWithBackup() {
    {
      SqliteSaveStore store(Path());
      store.SetInt("session", 1);
      store.Commit();
      ASSERT_TRUE(store.MakeBackup());
    }
    SqliteSaveStore store(Path());
    // No Commit is needed, as closing writes the value. Session 2 never gets a backup, and the
    // test then overwrites save.db, so reading 1 later proves that the value came from bak1.
    store.SetInt("session", 2);
  }

  savetest::TempDir dir_;
  savetest::TempDir scratch_;
};

TEST_P(SqliteSaveStoreRecovery, KeepsTheFileAsideAndRestoresOrStartsFresh) {
  const auto& [bad, withBackup] = GetParam();
  if (withBackup) MakeSaveWithBackup();
  const std::string bytes = bad.make(scratch_);
  WriteFile(Path(), bytes);
  // Taken just before the open, so that only entries logged from here on are searched for the
  // warning.
  const std::size_t mark = engine::Debug::Mark();

  // Held by pointer so that the test can close the store halfway and open the same path again.
  auto store = std::make_unique<SqliteSaveStore>(Path());

  const fs::path aside = Sibling(Path(), ".broken-1");
  EXPECT_EQ(store->Report().keptAside, aside);
  EXPECT_EQ(ReadFile(aside), bytes) << "the unreadable file must be kept byte for byte";
  // The bad file had no journal beside it, so none may turn up next to the copy.
  EXPECT_FALSE(fs::exists(Sibling(aside, "-wal")));
  EXPECT_FALSE(store->Report().problem.empty());
  EXPECT_NE(store->Notice().find("save.db.broken-1"), std::string::npos) << store->Notice();
  if (withBackup) {
    EXPECT_EQ(store->Report().status, SaveOpenStatus::Restored);
    EXPECT_EQ(store->Report().restoredFrom, SqliteSaveStore::BackupPath(Path(), 1));
    EXPECT_EQ(store->GetInt("session", 0), 1);
  } else {
    EXPECT_EQ(store->Report().status, SaveOpenStatus::StartedFresh);
    EXPECT_TRUE(store->Dump().empty());
  }
  const auto logged = engine::Debug::Since(mark);
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [&](const engine::LogEntry& e) {
    return e.kind == engine::LogKind::Warning && e.text.find(store->Notice()) != std::string::npos;
  }));

  // The new save works like any other.
  EXPECT_TRUE(store->Persistent());
  store->SetInt("after", 5);
  // Closing commits the pending value and gives up the lock; without it the next open would report
  // Locked.
  store.reset();
  SqliteSaveStore reopened(Path());
  EXPECT_EQ(reopened.Report().status, SaveOpenStatus::Opened);
  EXPECT_EQ(reopened.GetInt("after", 0), 5);
  // A later normal open must leave the kept copy alone too.
  EXPECT_EQ(ReadFile(aside), bytes);
}

// 8 bad files times 2 backup settings give 16 tests, with names such as TextFileWithBackup.
INSTANTIATE_TEST_SUITE_P(BadFiles, SqliteSaveStoreRecovery,
                         ::testing::Combine(::testing::ValuesIn(kBadFiles), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<BadFile, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "WithBackup" : "WithoutBackup");
                         });

class SqliteSaveStoreRecoveryTest : public ::testing::Test {
 protected:
  fs::path Path() const { return dir_ / "save.db"; }
  fs::path Bak(int n) const { return SqliteSaveStore::BackupPath(Path(), n); }
  // `sessions` sessions that ran well; session n writes session=n and is backed up, so bak1
  // holds the last session and bak2 the one before.
  void Play(int sessions) {
    // Each store is destroyed at the end of its turn, which frees the lock for the next. Play(3)
    // leaves session=3 in save.db and bak1, and session=2 in bak2.
    for (int n = 1; n <= sessions; ++n) {
      SqliteSaveStore store(Path());
      store.SetInt("session", n);
      store.Commit();
      ASSERT_TRUE(store.MakeBackup());
    }
  }
  savetest::TempDir dir_;
};

TEST_F(SqliteSaveStoreRecoveryTest, TheRestoredSaveKeepsWorkingAcrossReopen) {
  Play(2);
  WriteFile(Path(), "garbage");
  {
    SqliteSaveStore store(Path());
    ASSERT_EQ(store.Report().status, SaveOpenStatus::Restored);
    // A write after the restore shows that the restored file is the live save and not just a copy
    // held in memory.
    store.SetInt("after", 5);
  }
  SqliteSaveStore store(Path());
  EXPECT_EQ(store.Report().status, SaveOpenStatus::Opened);
  EXPECT_EQ(store.GetInt("session", 0), 2);
  EXPECT_EQ(store.GetInt("after", 0), 5);
}

TEST_F(SqliteSaveStoreRecoveryTest, EachBadFileGetsTheNextFreeNumber) {
  Play(2);
  WriteFile(Path(), "first bad file");
  { SqliteSaveStore store(Path()); }
  // The open above restored a backup, so save.db was good again. This makes a second bad file
  // while .broken-1 exists, and the store must take number 2 instead of replacing the first.
  WriteFile(Path(), "second bad file");
  { SqliteSaveStore store(Path()); }
  EXPECT_EQ(ReadFile(Sibling(Path(), ".broken-1")), "first bad file");
  EXPECT_EQ(ReadFile(Sibling(Path(), ".broken-2")), "second bad file");
}

TEST_F(SqliteSaveStoreRecoveryTest, ADamagedNewestBackupIsSkipped) {
  Play(3);  // bak1: session 3, bak2: session 2
  WriteFile(Bak(1), "a damaged backup");
  WriteFile(Path(), "a damaged save");
  SqliteSaveStore store(Path());
  EXPECT_EQ(store.Report().status, SaveOpenStatus::Restored);
  EXPECT_EQ(store.Report().restoredFrom, Bak(2));
  EXPECT_EQ(store.GetInt("session", 0), 2);
  // The player loses session 3 here, so the report has to name the backup that was passed over as
  // well as the save.
  EXPECT_NE(store.Report().problem.find("save.db.bak1"), std::string::npos)
      << store.Report().problem;
}

TEST_F(SqliteSaveStoreRecoveryTest, NoGoodBackupStartsFreshAndLeavesTheBackupsAlone) {
  Play(3);
  WriteFile(Bak(1), "bad one");
  WriteFile(Bak(2), "bad two");
  WriteFile(Path(), "bad save");
  SqliteSaveStore store(Path());
  EXPECT_EQ(store.Report().status, SaveOpenStatus::StartedFresh);
  // Backups that cannot be read are neither moved, rotated nor deleted; only the save itself is
  // set aside.
  EXPECT_EQ(ReadFile(Bak(1)), "bad one");
  EXPECT_EQ(ReadFile(Bak(2)), "bad two");
  EXPECT_EQ(ReadFile(Sibling(Path(), ".broken-1")), "bad save");
}

TEST_F(SqliteSaveStoreRecoveryTest, AMissingSaveIsRestoredFromItsBackup) {
  Play(2);
  fs::remove(Path());
  SqliteSaveStore store(Path());
  // The backups show that there was a game before, so a missing file does not count as a first
  // launch.
  EXPECT_EQ(store.Report().status, SaveOpenStatus::Restored);
  EXPECT_EQ(store.GetInt("session", 0), 2);
  EXPECT_NE(store.Notice().find("missing"), std::string::npos) << store.Notice();
}

TEST_F(SqliteSaveStoreRecoveryTest, AnEmptyFileWithABackupIsKeptAsideAndTheBackupRestored) {
  Play(2);
  // SQLite accepts a zero-length file as an empty database, so no open error gives this away. The
  // backup beside it is what marks the file as a lost save.
  WriteFile(Path(), "");
  SqliteSaveStore store(Path());
  EXPECT_EQ(store.Report().status, SaveOpenStatus::Restored);
  EXPECT_TRUE(fs::exists(Sibling(Path(), ".broken-1")));
  EXPECT_EQ(store.GetInt("session", 0), 2);
}

TEST_F(SqliteSaveStoreRecoveryTest, AnEmptyFileWithoutBackupIsAFirstLaunch) {
  WriteFile(Path(), "");
  SqliteSaveStore store(Path());
  // The same empty file with no backup beside it holds nothing to lose, so it is treated as new,
  // without a notice.
  EXPECT_EQ(store.Report().status, SaveOpenStatus::Created);
  EXPECT_TRUE(store.Notice().empty());
}

TEST_F(SqliteSaveStoreRecoveryTest, AJournalLeftWithoutItsSaveIsKeptAsideNotReplayed) {
  // Copy a -wal of a running game (its frames are not yet in the main file) next to a missing
  // save: the new save must not take pages from it.
  savetest::TempDir other;
  {
    SqliteSaveStore store(other / "save.db");
    store.SetString("foreign", "page");
    store.Commit();
    // Copied while the other store is still open, because closing it would fold the -wal in and
    // remove it.
    fs::copy_file(other / "save.db-wal", Sibling(Path(), "-wal"));
  }
  const std::string wal = ReadFile(Sibling(Path(), "-wal"));
  ASSERT_FALSE(wal.empty());
  SqliteSaveStore store(Path());
  EXPECT_EQ(store.Report().status, SaveOpenStatus::Created);
  EXPECT_EQ(store.GetString("foreign", "none"), "none");
  // The number goes before the -wal suffix, so the kept journal still has the name that belongs to
  // a main file called .broken-1.
  EXPECT_EQ(ReadFile(Sibling(Path(), ".broken-1-wal")), wal);
}

TEST_F(SqliteSaveStoreRecoveryTest, ASecondGameReportsLockedAndTouchesNothing) {
  SqliteSaveStore first(Path());
  first.SetInt("coins", 10);
  first.Commit();
  const std::string mainBefore = ReadFile(Path());
  const std::string walBefore = ReadFile(Sibling(Path(), "-wal"));
  // Comparing the number of files catches extra ones under whatever name, not just the two files
  // read above. The empty braces make the end iterator.
  const auto filesBefore = std::distance(fs::directory_iterator(dir_.path()), {});
  {
    SqliteSaveStore second(Path());
    EXPECT_EQ(second.Report().status, SaveOpenStatus::Locked);
    EXPECT_FALSE(second.Persistent());
    EXPECT_TRUE(second.Report().keptAside.empty());
    EXPECT_NE(second.Notice().find("already running"), std::string::npos) << second.Notice();
    EXPECT_EQ(second.GetInt("coins", 0), 0);  // it plays from the defaults, in memory
    second.SetInt("coins", 99);
    second.Commit();
    EXPECT_EQ(second.GetInt("coins", 0), 99);
  }
  EXPECT_EQ(ReadFile(Path()), mainBefore);
  EXPECT_EQ(ReadFile(Sibling(Path(), "-wal")), walBefore);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), filesBefore);

  // The first game goes on as if nothing happened.
  first.SetInt("coins", 11);
  first.Commit();
  EXPECT_FALSE(first.CommitFailing());
}

// Acts as an ordinary user while it lives: when the tests run as root, who may open any file,
// permissions would mean nothing.
class AsOrdinaryUser {
 public:
  // Only the effective ids change, so the process can become root again. The group goes first:
  // once the user id is given up, changing the group is no longer allowed. The destructor goes
  // back in the opposite order for the same reason.
  AsOrdinaryUser() : wasRoot_(::geteuid() == 0) {
    if (wasRoot_) {
      EXPECT_TRUE(::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0);
    }
  }
  ~AsOrdinaryUser() {
    if (wasRoot_) {
      EXPECT_TRUE(::seteuid(0) == 0 && ::setegid(0) == 0);
    }
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  bool wasRoot_;
};

TEST_F(SqliteSaveStoreRecoveryTest, ASaveWeMayNotWriteOrReadIsLeftAsItIsAndNotSaved) {
  struct Case {
    const char* what;
    fs::perms mode;
  };
  for (const Case& c :
       {Case{"read-only", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read},
        Case{"unreadable", fs::perms::none}}) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder, so modes and backups from the one before cannot
    // affect it.
    fs::remove_all(dir_.path());
    fs::create_directory(dir_.path());
    Play(2);
    fs::permissions(dir_.path(), fs::perms::all);  // the folder is writable for anyone,
    // With the lock and the folder open to all, the save's own mode is the only thing that can
    // refuse access.
    fs::permissions(Sibling(Path(), ".lock"), fs::perms::all);  // and so is the lock
    fs::permissions(Path(), c.mode);
    const std::string bytes = ReadFile(Path());
    const std::string bak1 = ReadFile(Bak(1));
    {
      // Declared before the store, so it is destroyed after it: the store also closes as the
      // ordinary user.
      AsOrdinaryUser user;
      SqliteSaveStore store(Path());
      EXPECT_EQ(store.Report().status, SaveOpenStatus::Unavailable);
      EXPECT_FALSE(store.Persistent());
      EXPECT_TRUE(store.Report().keptAside.empty());
      EXPECT_NE(store.Notice().find(Path().string()), std::string::npos) << store.Notice();
      EXPECT_NE(store.Notice().find("left as it is"), std::string::npos) << store.Notice();
      EXPECT_NE(store.Report().problem.find("Permission denied"), std::string::npos)
          << store.Report().problem;
      EXPECT_EQ(store.GetInt("session", 0), 0) << "an unsaved session from the defaults";
      store.SetInt("session", 9);
      store.Commit();
      EXPECT_EQ(store.GetInt("session", 0), 9);
      EXPECT_FALSE(store.MakeBackup());
    }
    // The store must not change the mode to get at the file. The mask keeps the permission bits
    // and drops any other bits of the mode.
    EXPECT_EQ(fs::status(Path()).permissions() & fs::perms::all, c.mode);
    EXPECT_EQ(ReadFile(Path()), bytes);
    EXPECT_EQ(ReadFile(Bak(1)), bak1);
    EXPECT_FALSE(fs::exists(Sibling(Path(), ".broken-1")));
    EXPECT_FALSE(fs::exists(Sibling(Path(), "-wal")));
  }
}

TEST_F(SqliteSaveStoreRecoveryTest, AfterTheFirstGameClosesTheSaveOpensNormally) {
  {
    SqliteSaveStore first(Path());
    first.SetInt("coins", 10);
    // Opened while first holds the lock, and destroyed before it. Its 99 must go nowhere, while
    // the 10 from first is committed at close.
    SqliteSaveStore second(Path());
    second.SetInt("coins", 99);
  }
  SqliteSaveStore store(Path());
  EXPECT_EQ(store.Report().status, SaveOpenStatus::Opened);
  EXPECT_EQ(store.GetInt("coins", 0), 10);
}

TEST_F(SqliteSaveStoreRecoveryTest, AFileLockedByAnotherProgramIsReportedNotMovedAside) {
  Play(1);
  sqlite3* tool = nullptr;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &tool), SQLITE_OK);
  // A plain SQLite connection knows nothing of the store's own .lock file, so this tests the lock
  // on the database itself. BEGIN EXCLUSIVE takes it at once, without waiting for a write.
  ASSERT_EQ(sqlite3_exec(tool, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  const std::string before = ReadFile(Path());
  {
    SqliteSaveStore store(Path());
    EXPECT_EQ(store.Report().status, SaveOpenStatus::Locked);
    EXPECT_TRUE(store.Report().keptAside.empty());
  }
  EXPECT_FALSE(fs::exists(Sibling(Path(), ".broken-1")));
  EXPECT_EQ(ReadFile(Path()), before);
  sqlite3_exec(tool, "COMMIT", nullptr, nullptr, nullptr);
  // In exclusive locking mode COMMIT does not release the file; closing the connection does.
  sqlite3_close(tool);
  SqliteSaveStore store(Path());
  EXPECT_EQ(store.Report().status, SaveOpenStatus::Opened);
  EXPECT_EQ(store.GetInt("session", 0), 1);
}

}  // namespace
