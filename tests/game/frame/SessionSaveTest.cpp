// The game session and its save file: when the save is backed up (only after the game has run
// well on it) and what a player hears when the last changes cannot be written (a full disk).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/SaveStore.h"
#include "engine/save/SaveTestFiles.h"
#include "engine/save/SqliteSaveStore.h"
#include "scene/GameSession.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteSaveStore;
using savetest::ReadFile;

constexpr float kDt = 1.0f / 60;

// One value of a database file, read directly.
std::string QueryText(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  std::string out = "<none>";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(st, 0);
      out = text ? reinterpret_cast<const char*>(text) : "<null>";
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

class SessionSave : public ::testing::Test {
 protected:
  fs::path Save() const { return dir_ / "save.db"; }
  fs::path Bak(int n) const { return SqliteSaveStore::BackupPath(Save(), n); }
  scene::SessionOptions Options(const fs::path& dataDir) const {
    scene::SessionOptions o;
    o.dataDir = dataDir;
    o.persistentSave = true;
    o.savePath = Save();
    return o;
  }
  std::string Marker(const fs::path& file) const {
    return QueryText(file, "SELECT value FROM prefs WHERE key='marker'");
  }
  // A session on the shipped tables that plays `frames` frames after writing `marker`.
  void PlayWell(int marker, int frames = 3) {
    scene::GameSession session(Options(testsupport::ShippedDataDir()));
    session.Start();
    session.store().SetInt("marker", marker);
    for (int i = 0; i < frames; ++i) session.Tick(kDt);
    session.Quit();
    ASSERT_TRUE(session.backedUp());
  }
  savetest::TempDir dir_;
  savetest::TempDir emptyDataDir_;  // no tables: the game stops in its first frame
};

TEST_F(SessionSave, ASessionThatRanWellIsBackedUpOnce) {
  struct Case {
    const char* what;
    std::function<void(scene::GameSession&)> end;  // what the session does after its frames
  };
  for (const Case& c : {
           Case{"quit", [](scene::GameSession& s) { s.Quit(); }},
           Case{"pause", [](scene::GameSession& s) { s.Pause(true); }},
           Case{"a minute of play",
                [](scene::GameSession& s) {
                  for (int i = 0; i < 61 * 60; ++i) s.Tick(kDt);
                }},
       }) {
    SCOPED_TRACE(c.what);
    fs::remove(Save());
    fs::remove(Bak(1));
    fs::remove(Bak(2));
    scene::GameSession session(Options(testsupport::ShippedDataDir()));
    session.Start();
    session.store().SetInt("marker", 7);
    session.Tick(kDt);
    EXPECT_FALSE(fs::exists(Bak(1))) << "not before the session has shown it runs";
    c.end(session);
    EXPECT_TRUE(session.backedUp());
    EXPECT_EQ(Marker(Bak(1)), "7") << "the backup holds the session's own progress";
    session.store().SetInt("marker", 8);
    if (session.running()) session.Pause(true);
    session.Quit();
    EXPECT_EQ(Marker(Bak(1)), "7") << "one backup a session";
    EXPECT_FALSE(fs::exists(Bak(2)));
  }
}

TEST_F(SessionSave, ASessionWhoseGameStoppedLeavesTheBackupsAlone) {
  PlayWell(1);
  const std::string bak1 = ReadFile(Bak(1));
  {
    scene::GameSession session(Options(emptyDataDir_.path()));
    session.Start();
    session.store().SetInt("marker", 2);
    EXPECT_ANY_THROW(session.Tick(kDt)) << "the game stops without its tables";
    session.Pause(true);
    session.Quit();
    EXPECT_FALSE(session.backedUp());
  }
  EXPECT_EQ(ReadFile(Bak(1)), bak1);
  EXPECT_FALSE(fs::exists(Bak(2)));
  EXPECT_EQ(Marker(Save()), "2") << "the save itself still gets what was written";
}

TEST_F(SessionSave, ASaveThatIsNotAFileIsNeverBackedUp) {
  scene::SessionOptions o;
  o.dataDir = testsupport::ShippedDataDir();
  scene::GameSession session(o);  // in memory
  session.Start();
  session.Tick(kDt);
  session.Quit();
  EXPECT_FALSE(session.backedUp());
  EXPECT_TRUE(session.saveProblem().empty());
}

// A full disk, played in a child process: the file-size limit that stands in for it applies to
// the whole process. The child reports what went wrong as its exit status.
TEST_F(SessionSave, QuittingOnAFullDiskSaysTheLastChangesAreLost) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    int status = 0;
    {
      scene::GameSession session(Options(testsupport::ShippedDataDir()));
      session.Start();
      session.Tick(kDt);
      if (!session.saveProblem().empty()) status = 10;
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = 64 * 1024;
      ::setrlimit(RLIMIT_FSIZE, &limit);
      session.store().SetString("big", std::string(1 << 20, 'x'));
      session.Tick(kDt);
      const std::string playing = session.saveProblem();
      if (status == 0 && (playing.find("cannot be saved") == std::string::npos ||
                          playing.find(Save().string()) == std::string::npos)) {
        status = 11;
      }
      if (status == 0 && session.changesLostAtQuit()) status = 12;
      session.Quit();
      if (status == 0 && !session.changesLostAtQuit()) status = 13;
      if (status == 0 && session.saveProblem().find("lost") == std::string::npos) status = 14;
      if (status == 0 && session.backedUp()) status = 15;
    }
    ::_exit(status);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SessionSave, AQuitThatCanWriteEverythingLosesNothing) {
  scene::GameSession session(Options(testsupport::ShippedDataDir()));
  session.Start();
  session.Tick(kDt);
  session.Quit();
  EXPECT_FALSE(session.changesLostAtQuit());
  EXPECT_TRUE(session.saveProblem().empty());
}

}  // namespace
