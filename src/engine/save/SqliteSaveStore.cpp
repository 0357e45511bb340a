// The SQLite save store: opening (with the checks, keeping aside and backups described in the
// header), and the one-transaction commit of a frame's changed keys.
#include "engine/save/SqliteSaveStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
// The type column's codes. They are in players' files: never renumber them.
constexpr int kStoredInt = 0;
constexpr int kStoredFloat = 1;
constexpr int kStoredText = 2;

constexpr const char* kCreateSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID;"
    "PRAGMA user_version=1;";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// The files SQLite may keep beside a database. They belong to it and move with it.
constexpr const char* kSideFiles[] = {"-wal", "-journal", "-shm"};

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path out = path;
  out += std::string(suffix);
  return out;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Makes renames in `dir` survive a power cut.
void SyncDir(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Removes a temporary file of ours (a backup or restore in the making) and its side files.
void RemoveTemp(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  for (const char* side : kSideFiles) fs::remove(WithSuffix(path, side), ec);
}

class Statement {
 public:
  Statement() = default;
  ~Statement() { Finalize(); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int Prepare(sqlite3* db, const char* sql) {
    Finalize();
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  }
  void Finalize() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
  sqlite3_stmt* get() const { return stmt_; }
  // Steps once and resets, for statements that return no rows.
  int Run() {
    int rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    return rc;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

class Connection {
 public:
  Connection() = default;
  ~Connection() { Close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens `path` the way every connection of the store is opened: extended error codes, no
  // checkpoint on close (closing a file found damaged must not write into it), exclusive
  // locking (no -shm file, and no other program writes while we hold it), a short busy wait.
  int Open(const fs::path& path, int flags) {
    Close();
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db_, 1);
      sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      sqlite3_busy_timeout(db_, 100);
      rc = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return rc;
  }
  void Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  sqlite3* get() const { return db_; }
  sqlite3* release() { return std::exchange(db_, nullptr); }
  std::string Error() const { return db_ ? sqlite3_errmsg(db_) : error_; }

 private:
  sqlite3* db_ = nullptr;
  std::string error_;
};

bool IsBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

enum class ReadOutcome { Good, Empty, Unreadable, Busy };

struct ReadResult {
  ReadOutcome outcome;
  std::string problem;
};

ReadResult Failed(int rc, sqlite3* db, std::string_view what) {
  return {IsBusy(rc) ? ReadOutcome::Busy : ReadOutcome::Unreadable,
          std::string(what) + ": " + sqlite3_errmsg(db)};
}

// Reads one integer from a statement that yields one row.
bool ReadInt(sqlite3* db, const char* sql, std::int64_t& out, int& rc) {
  Statement st;
  rc = st.Prepare(db, sql);
  if (rc != SQLITE_OK) return false;
  rc = sqlite3_step(st.get());
  if (rc != SQLITE_ROW) return false;
  out = sqlite3_column_int64(st.get(), 0);
  return true;
}

// Checks a database and loads its values into `into` (not marked dirty). Only reads. Good: a
// save of this game, loaded. Empty: a database with nothing in it (a new file). Unreadable: not
// a database, damaged, another format, or a row whose value does not fit its type.
ReadResult ReadSave(sqlite3* db, SaveValueMap& into) {
  {
    Statement check;
    int rc = check.Prepare(db, "PRAGMA quick_check");
    if (rc != SQLITE_OK) return Failed(rc, db, "cannot read it");
    std::string first;
    int rows = 0;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
      if (rows++ == 0) {
        const unsigned char* text = sqlite3_column_text(check.get(), 0);
        first = text ? reinterpret_cast<const char*>(text) : "";
      }
    }
    if (rc != SQLITE_DONE) return Failed(rc, db, "cannot read it");
    if (rows != 1 || first != "ok") {
      return {ReadOutcome::Unreadable, "it fails the integrity check: " + first};
    }
  }

  std::int64_t version = 0;
  std::int64_t objects = 0;
  int rc = SQLITE_OK;
  if (!ReadInt(db, "PRAGMA user_version", version, rc) ||
      !ReadInt(db, "SELECT count(*) FROM sqlite_master", objects, rc)) {
    return Failed(rc, db, "cannot read it");
  }
  if (version == 0 && objects == 0) return {ReadOutcome::Empty, {}};
  if (version > kSchemaVersion) {
    return {ReadOutcome::Unreadable, "it was written by a newer version of the game (format " +
                                         std::to_string(version) + ")"};
  }
  if (version != kSchemaVersion) return {ReadOutcome::Unreadable, "it is not a save of this game"};

  Statement rows;
  rc = rows.Prepare(db, "SELECT key, type, value FROM prefs");
  if (rc != SQLITE_OK) return Failed(rc, db, "it is not a save of this game");
  sqlite3_stmt* st = rows.get();
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
      return {ReadOutcome::Unreadable, "it has a key that is not text"};
    }
    const char* keyData = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const std::string_view key(keyData, static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    const int type = sqlite3_column_int(st, 1);
    const int storage = sqlite3_column_type(st, 2);
    bool fits = sqlite3_column_type(st, 1) == SQLITE_INTEGER;
    if (fits && type == kStoredInt && storage == SQLITE_INTEGER) {
      const std::int64_t v = sqlite3_column_int64(st, 2);
      fits = v >= INT_MIN && v <= INT_MAX;
      if (fits) into.SetInt(key, static_cast<int>(v), false);
    } else if (fits && type == kStoredFloat && storage == SQLITE_FLOAT) {
      into.SetFloat(key, static_cast<float>(sqlite3_column_double(st, 2)), false);
    } else if (fits && type == kStoredFloat && storage == SQLITE_NULL) {
      // SQLite stores a NaN as NULL.
      into.SetFloat(key, std::numeric_limits<float>::quiet_NaN(), false);
    } else if (fits && type == kStoredText && storage == SQLITE_TEXT) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
      into.SetString(key, {text, static_cast<std::size_t>(sqlite3_column_bytes(st, 2))}, false);
    } else {
      fits = false;
    }
    if (!fits) {
      return {ReadOutcome::Unreadable,
              "the value of \"" + std::string(key) + "\" does not match its type"};
    }
  }
  if (rc != SQLITE_DONE) return Failed(rc, db, "cannot read it");
  return {ReadOutcome::Good, {}};
}

// A backup passes the same checks as the save itself.
bool BackupIsGood(const fs::path& backup, std::string& why) {
  if (!Exists(backup)) {
    why = "missing";
    return false;
  }
  Connection conn;
  if (conn.Open(backup, SQLITE_OPEN_READONLY) != SQLITE_OK) {
    why = conn.Error();
    return false;
  }
  SaveValueMap scratch;
  ReadResult read = ReadSave(conn.get(), scratch);
  if (read.outcome == ReadOutcome::Empty) read.problem = "it is empty";
  why = read.problem;
  return read.outcome == ReadOutcome::Good;
}

// Sets the journal mode and checks it took: the pragma reports the mode it ended in.
bool SetJournalMode(sqlite3* db, const char* sql, std::string_view expected) {
  Statement mode;
  if (mode.Prepare(db, sql) != SQLITE_OK || sqlite3_step(mode.get()) != SQLITE_ROW) return false;
  const unsigned char* text = sqlite3_column_text(mode.get(), 0);
  return text && reinterpret_cast<const char*>(text) == expected;
}

// Copies the database open in `source` to a new single file `dest` (rollback journal, so the
// copy needs no side files) with SQLite's online backup API.
bool CopyDatabase(sqlite3* source, const fs::path& dest, std::string& error) {
  RemoveTemp(dest);
  Connection out;
  if (out.Open(dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
    error = out.Error();
    return false;
  }
  sqlite3_backup* backup = sqlite3_backup_init(out.get(), "main", source, "main");
  if (!backup) {
    error = out.Error();
    return false;
  }
  int rc = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errstr(rc);
    return false;
  }
  // The copied header says WAL (the source's mode); a backup is a plain one-file database.
  if (!SetJournalMode(out.get(), "PRAGMA journal_mode=DELETE", "delete")) {
    error = "cannot make the copy a single file: " + out.Error();
    return false;
  }
  return true;
}

bool Rename(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) error = "cannot rename " + from.string() + " to " + to.string() + ": " + ec.message();
  return !ec;
}

std::string FileName(const fs::path& path) {
  return path.filename().string();
}

// Why we may not open `path` for reading and writing (its permissions, a read-only file
// system), or empty when we may. Asks the kernel with our effective ids, as SQLite will.
std::string AccessProblem(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd >= 0) {
    ::close(fd);  // nothing holds a lock on the file yet, so closing drops none
    return {};
  }
  const int err = errno;
  if (err != EACCES && err != EPERM && err != EROFS) return {};
  return std::strerror(err);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

class SqliteSaveStore::Db {
 public:
  explicit Db(sqlite3* db) : db_(db) {}
  ~Db() { Close(); }

  bool Prepare(std::string& error) {
    if (begin_.Prepare(db_, "BEGIN") != SQLITE_OK || commit_.Prepare(db_, "COMMIT") != SQLITE_OK ||
        rollback_.Prepare(db_, "ROLLBACK") != SQLITE_OK ||
        upsert_.Prepare(db_, kUpsert) != SQLITE_OK ||
        deleteAll_.Prepare(db_, "DELETE FROM prefs") != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return false;
    }
    return true;
  }

  // Writes every dirty key of `values` in one transaction; on failure rolls it back.
  bool Write(const SaveValueMap& values, std::string& error) {
    return Transaction(false, error, [&](auto&& row) { values.ForEachDirty(row); });
  }

  // Deletes every row and writes every key of `values`, in one transaction.
  bool Replace(const SaveValueMap& values, std::string& error) {
    return Transaction(true, error, [&](auto&& row) { values.ForEach(row); });
  }

 private:
  // One transaction: every row first deleted if `clear`, then each row `forEach` hands over
  // upserted. On failure it is rolled back.
  template <class ForEach>
  bool Transaction(bool clear, std::string& error, ForEach&& forEach) {
    int rc = begin_.Run();
    bool ok = rc == SQLITE_DONE;
    if (ok && clear) {
      rc = deleteAll_.Run();
      ok = rc == SQLITE_DONE;
    }
    sqlite3_stmt* st = upsert_.get();
    forEach([&](const std::string& key, const SaveValueMap::Value& value) {
      if (!ok) return;
      sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      switch (value.type) {
        case SaveType::Int:
          sqlite3_bind_int(st, 2, kStoredInt);
          sqlite3_bind_int(st, 3, value.i);
          break;
        case SaveType::Float:
          sqlite3_bind_int(st, 2, kStoredFloat);
          sqlite3_bind_double(st, 3, static_cast<double>(value.f));  // exact: float ⊂ double
          break;
        case SaveType::Text:
          sqlite3_bind_int(st, 2, kStoredText);
          sqlite3_bind_text(st, 3, value.text.data(), static_cast<int>(value.text.size()),
                            SQLITE_STATIC);
          break;
      }
      rc = upsert_.Run();
      ok = rc == SQLITE_DONE;
    });
    if (ok) {
      rc = commit_.Run();
      ok = rc == SQLITE_DONE;
    }
    if (!ok) {
      error = sqlite3_errmsg(db_);
      if (!sqlite3_get_autocommit(db_)) rollback_.Run();
    }
    sqlite3_clear_bindings(st);
    return ok;
  }

 public:
  // Closes the file; a good save is checkpointed so the WAL is folded in and removed.
  void Close() {
    if (!db_) return;
    begin_.Finalize();
    commit_.Finalize();
    rollback_.Finalize();
    upsert_.Finalize();
    deleteAll_.Finalize();
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }

  sqlite3* raw() const { return db_; }

 private:
  sqlite3* db_;
  Statement begin_, commit_, rollback_, upsert_, deleteAll_;
};

// ---------------------------------------------------------------------------------------------

fs::path SqliteSaveStore::DefaultPath() {
  fs::path base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      const passwd* pw = ::getpwuid(::getuid());
      home = pw ? pw->pw_dir : nullptr;
    }
    base = fs::path(home && *home ? home : ".") / ".local" / "share";
  }
  return base / "tycoon" / "save.db";
}

fs::path SqliteSaveStore::BackupPath(const fs::path& save, int n) {
  return WithSuffix(save, ".bak" + std::to_string(n));
}

SqliteSaveStore::SqliteSaveStore(fs::path path) {
  report_.path = std::move(path);
  Open();
}

SqliteSaveStore::~SqliteSaveStore() {
  if (!db_) return;
  Commit();
  if (commitFailing_) {
    Debug::LogWarning("SaveStore: the last changes could not be written to " +
                      report_.path.string() + " before closing; they are lost.");
  }
  db_->Close();
}

void SqliteSaveStore::Commit() {
  if (!values_.HasDirty()) return;  // nothing changed: no transaction at all
  if (!db_) {                       // a session that is not saved (Locked, Unavailable)
    values_.ClearDirty();
    return;
  }
  std::string error;
  if (!db_->Write(values_, error)) {
    commitError_ = error;
    if (!commitFailing_) {
      Debug::LogWarning("SaveStore: saving to " + report_.path.string() + " failed (" + error +
                        "); the game keeps the values and tries again at the next commit.");
    }
    commitFailing_ = true;
    return;  // the keys stay dirty
  }
  ++transactions_;
  values_.ClearDirty();
  backupIsCurrent_ = false;
  if (commitFailing_) {
    commitFailing_ = false;
    commitError_.clear();
    Debug::Log("SaveStore: saving to " + report_.path.string() + " works again.");
  }
}

void SqliteSaveStore::Open() {
  const fs::path& path = report_.path;
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) {
    return Finish(SaveOpenStatus::Unavailable,
                  "cannot create the folder " + path.parent_path().string() + ": " + ec.message());
  }

  std::string error;
  switch (lock_.TryAcquire(WithSuffix(path, ".lock"), error)) {
    case SaveFileLock::Result::HeldElsewhere:
      return Finish(SaveOpenStatus::Locked,
                    "another running game holds " + WithSuffix(path, ".lock").string());
    case SaveFileLock::Result::Failed:
      return Finish(SaveOpenStatus::Unavailable, error);
    case SaveFileLock::Result::Acquired:
      break;
  }

  if (!Exists(path)) return RestoreOrStartFresh({}, true);

  // A save we may not read or write is not damaged: keeping it aside and restoring a backup
  // would take the player's newest progress away over a permission. It stays as it is, and
  // this session is not saved.
  if (std::string denied = AccessProblem(path); !denied.empty()) {
    return Finish(SaveOpenStatus::Unavailable, denied,
                  "Your saved game " + path.string() + " cannot be opened (" + denied +
                      "), so this session starts from the beginning and nothing you do in it "
                      "will be saved. The file was left as it is: make it readable and writable "
                      "for you, then start the game again to continue it.");
  }

  // Reading a WAL database creates an empty -wal if there was none; that one is ours to remove
  // should the file turn out unreadable, so that only what the player had is kept aside.
  bool sideExisted[std::size(kSideFiles)];
  for (std::size_t i = 0; i < std::size(kSideFiles); ++i) {
    sideExisted[i] = Exists(WithSuffix(path, kSideFiles[i]));
  }
  Connection conn;
  ReadResult read;
  int rc = conn.Open(path, SQLITE_OPEN_READWRITE);
  if (rc != SQLITE_OK) {
    read = {IsBusy(rc) ? ReadOutcome::Busy : ReadOutcome::Unreadable,
            "cannot open it: " + conn.Error()};
  } else {
    read = ReadSave(conn.get(), values_);
  }

  switch (read.outcome) {
    case ReadOutcome::Good:
      if (!Start(conn.release(), false, error)) return Finish(SaveOpenStatus::Unavailable, error);
      return Finish(SaveOpenStatus::Opened, {});
    case ReadOutcome::Busy:
      values_.Clear();
      lock_.Release();
      return Finish(SaveOpenStatus::Locked,
                    "another program holds the file (" + read.problem + ")");
    case ReadOutcome::Empty: {
      // A database with nothing in it: a first launch that stopped before its first commit,
      // or a file emptied by something else. With a good backup around, that backup wins.
      bool haveBackup = false;
      for (int n = 1; n <= kBackupCount && !haveBackup; ++n) {
        std::string why;
        haveBackup = BackupIsGood(BackupPath(path, n), why);
      }
      if (!haveBackup) {
        if (!Start(conn.release(), true, error)) {
          return Finish(SaveOpenStatus::Unavailable, error);
        }
        return Finish(SaveOpenStatus::Created, {});
      }
      read.problem = "it is empty";
      break;
    }
    case ReadOutcome::Unreadable:
      break;
  }

  // Unreadable, or empty with a backup to restore: the file goes aside untouched.
  values_.Clear();
  conn.Close();
  for (std::size_t i = 0; i < std::size(kSideFiles); ++i) {
    const fs::path side = WithSuffix(path, kSideFiles[i]);
    std::error_code sizeError;
    if (!sideExisted[i] && Exists(side) && fs::file_size(side, sizeError) == 0 && !sizeError) {
      fs::remove(side, sizeError);
    }
  }
  if (!KeepAside(error)) {
    return Finish(SaveOpenStatus::Unavailable, read.problem + "; and " + error);
  }
  RestoreOrStartFresh(read.problem, false);
}

bool SqliteSaveStore::Start(sqlite3* connection, bool fresh, std::string& error) {
  db_ = std::make_unique<Db>(connection);
  sqlite3* db = db_->raw();
  bool ok = SetJournalMode(db, "PRAGMA journal_mode=WAL", "wal");
  ok = ok && sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok && fresh) {
    ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  if (ok) return db_->Prepare(error);
  error = std::string("cannot set up ") + report_.path.string() + ": " + sqlite3_errmsg(db);
  db_.reset();
  return false;
}

bool SqliteSaveStore::KeepAside(std::string& error) {
  const fs::path& path = report_.path;
  fs::path target;
  for (int n = 1;; ++n) {
    target = WithSuffix(path, ".broken-" + std::to_string(n));
    bool taken = Exists(target);
    for (const char* side : kSideFiles) taken = taken || Exists(WithSuffix(target, side));
    if (!taken) break;
  }
  // The side files first: a -wal left behind without its database could be replayed into the
  // next file of that name.
  int moved = 0;
  for (const char* side : kSideFiles) {
    const fs::path from = WithSuffix(path, side);
    if (!Exists(from)) continue;
    if (!Rename(from, WithSuffix(target, side), error)) return false;
    ++moved;
  }
  if (Exists(path)) {
    if (!Rename(path, target, error)) return false;
    report_.keptAside = target;
  } else if (moved > 0) {
    Debug::LogWarning("SaveStore: " + path.string() + " is missing; its journal files were " +
                      "kept as " + target.string() + "-*.");
  }
  if (moved > 0 || !report_.keptAside.empty()) SyncDir(path.parent_path());
  return true;
}

void SqliteSaveStore::RestoreOrStartFresh(const std::string& problem, bool wasMissing) {
  const fs::path& path = report_.path;
  std::string error;
  // Leftover side files of a save that is gone go aside too, never into the new file.
  if (wasMissing && !KeepAside(error)) return Finish(SaveOpenStatus::Unavailable, error);

  std::string backupProblems;
  for (int n = 1; n <= kBackupCount; ++n) {
    const fs::path backup = BackupPath(path, n);
    std::string why;
    if (!BackupIsGood(backup, why)) {
      if (Exists(backup)) backupProblems += "; " + FileName(backup) + ": " + why;
      continue;
    }
    // Copy into a temporary name, then rename: a crash halfway leaves no half-restored save.
    const fs::path temp = WithSuffix(path, ".restoring");
    Connection source;
    bool ok = source.Open(backup, SQLITE_OPEN_READONLY) == SQLITE_OK &&
              CopyDatabase(source.get(), temp, error);
    source.Close();
    ok = ok && Rename(temp, path, error);
    if (!ok) {
      RemoveTemp(temp);
      backupProblems += "; " + FileName(backup) + ": " + error;
      continue;
    }
    SyncDir(path.parent_path());
    Connection conn;
    if (conn.Open(path, SQLITE_OPEN_READWRITE) != SQLITE_OK ||
        ReadSave(conn.get(), values_).outcome != ReadOutcome::Good) {
      values_.Clear();
      return Finish(SaveOpenStatus::Unavailable,
                    "the restored " + path.string() + " cannot be read back: " + conn.Error());
    }
    if (!Start(conn.release(), false, error)) return Finish(SaveOpenStatus::Unavailable, error);
    report_.restoredFrom = backup;
    backupIsCurrent_ = true;  // the backup it came from is still there
    return Finish(SaveOpenStatus::Restored, problem + backupProblems);
  }

  Connection conn;
  if (conn.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
    return Finish(SaveOpenStatus::Unavailable,
                  "cannot create " + path.string() + ": " + conn.Error());
  }
  if (!Start(conn.release(), true, error)) return Finish(SaveOpenStatus::Unavailable, error);
  // A first launch is Created; a save that was there (or left backups) and is gone is news.
  const bool firstLaunch = wasMissing && backupProblems.empty();
  Finish(firstLaunch ? SaveOpenStatus::Created : SaveOpenStatus::StartedFresh,
         problem + backupProblems);
}

bool SqliteSaveStore::MakeBackup() {
  const fs::path& path = report_.path;
  if (!db_) return false;  // a session that is not saved has nothing of its own to back up
  if (commitFailing_) {
    Debug::LogWarning("SaveStore: no backup of " + path.string() +
                      " while saving to it fails; the backups stay as they are.");
    return false;
  }
  const fs::path temp = WithSuffix(path, ".bak-new");
  std::string error;
  if (!CopyDatabase(db_->raw(), temp, error)) {
    RemoveTemp(temp);
    Debug::LogWarning("SaveStore: could not back up " + path.string() + " (" + error +
                      "); the save itself is fine.");
    return false;
  }
  // Shift the older backups down, each only if it is still good: a damaged one never pushes
  // out a good one.
  for (int n = kBackupCount - 1; n >= 1; --n) {
    const fs::path from = BackupPath(path, n);
    std::string why;
    if (BackupIsGood(from, why)) Rename(from, BackupPath(path, n + 1), error);
  }
  if (!Rename(temp, BackupPath(path, 1), error)) {
    RemoveTemp(temp);
    Debug::LogWarning("SaveStore: could not back up " + path.string() + " (" + error + ").");
    return false;
  }
  SyncDir(path.parent_path());
  backupIsCurrent_ = true;
  return true;
}

SqliteSaveStore::Snapshot SqliteSaveStore::Inspect(const fs::path& path) {
  Snapshot out;
  if (!Exists(path)) {
    out.status = Snapshot::Status::Missing;
    return out;
  }
  // A running game holds the lock file; its save is its own until it closes.
  const fs::path lockPath = WithSuffix(path, ".lock");
  if (Exists(lockPath)) {
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      // Only a probe: released at once, so a game starting now is not kept from its save.
      const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
      ::close(fd);
      if (held) {
        out.status = Snapshot::Status::InUse;
        out.problem = "another running game holds " + lockPath.string();
        return out;
      }
    }
  }

  // SQLite cannot read a WAL database read-only without making files beside it (or taking
  // the file as unchanging and skipping a WAL a crashed game left), so the checks run on a
  // private copy of the file and its journals.
  std::string pattern = (fs::temp_directory_path() / "tycoon-inspect-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    out.status = Snapshot::Status::Unreadable;
    out.problem = std::string("cannot make a folder to read it in: ") + std::strerror(errno);
    return out;
  }
  const fs::path scratch = pattern;
  const fs::path copy = scratch / "save.db";
  std::error_code ec;
  fs::copy_file(path, copy, ec);
  for (const char* side : kSideFiles) {
    const fs::path from = WithSuffix(path, side);
    if (!ec && std::string_view(side) != "-shm" && Exists(from)) {
      fs::copy_file(from, WithSuffix(copy, side), ec);
    }
  }
  ReadResult read;
  if (ec) {
    read = {ReadOutcome::Unreadable, "cannot read it: " + ec.message()};
  } else {
    Connection conn;
    const int rc = conn.Open(copy, SQLITE_OPEN_READWRITE);
    read = rc != SQLITE_OK ? ReadResult{ReadOutcome::Unreadable, "cannot open it: " + conn.Error()}
                           : ReadSave(conn.get(), out.values);
  }
  fs::remove_all(scratch, ec);

  out.problem = read.problem;
  switch (read.outcome) {
    case ReadOutcome::Good:
      out.status = Snapshot::Status::Read;
      break;
    case ReadOutcome::Empty:
      out.status = Snapshot::Status::Empty;
      break;
    case ReadOutcome::Unreadable:
    case ReadOutcome::Busy:  // nothing else has the private copy
      out.status = Snapshot::Status::Unreadable;
      break;
  }
  if (out.status != Snapshot::Status::Read) out.values.Clear();
  return out;
}

bool SqliteSaveStore::ReplaceAll(const SaveValueMap& values, std::string& error) {
  if (!db_) {
    error = "the save is not open for writing (" + std::string(SaveOpenStatusName(report_.status)) +
            ")";
    return false;
  }
  if (values_.HasDirty()) Commit();
  if (commitFailing_) {
    error = "the save cannot be written right now";
    return false;
  }
  if (values_.Size() > 0 && !backupIsCurrent_ && !MakeBackup()) {
    error = "the save as it is now could not be kept as a backup";
    return false;
  }
  if (!db_->Replace(values, error)) return false;
  values_.Clear();
  values.ForEach([&](const std::string& key, const SaveValueMap::Value& value) {
    switch (value.type) {
      case SaveType::Int:
        values_.SetInt(key, value.i, false);
        break;
      case SaveType::Float:
        values_.SetFloat(key, value.f, false);
        break;
      case SaveType::Text:
        values_.SetString(key, value.text, false);
        break;
    }
  });
  ++transactions_;
  backupIsCurrent_ = false;
  return true;
}

void SqliteSaveStore::Finish(SaveOpenStatus status, std::string problem, std::string notice) {
  report_.status = status;
  report_.problem = std::move(problem);
  const std::string aside = report_.keptAside.empty() ? "" : FileName(report_.keptAside);
  switch (status) {
    case SaveOpenStatus::Opened:
    case SaveOpenStatus::Created:
      report_.notice.clear();
      break;
    case SaveOpenStatus::Restored:
      report_.notice =
          aside.empty()
              ? "Your saved game was missing, so it was restored from the backup made at an "
                "earlier start of the game."
              : "Your saved game could not be read, so it was restored from the backup made at "
                "an earlier start of the game; progress since then is lost. The unreadable file "
                "was kept as " +
                    aside + ".";
      break;
    case SaveOpenStatus::StartedFresh:
      report_.notice =
          aside.empty()
              ? "Your saved game was missing and no backup could be used, so a new game was "
                "started."
              : "Your saved game could not be read and no backup could be used, so a new game "
                "was started. The unreadable file was kept as " +
                    aside + ".";
      break;
    case SaveOpenStatus::Locked:
      report_.notice = std::string(kSaveInUseText) +
                       " You can play in this window, but nothing you do here will be saved: "
                       "close it and continue in the other one.";
      break;
    case SaveOpenStatus::Unavailable:
      report_.notice =
          "Your progress cannot be saved on this computer right now, so nothing you do in this "
          "session will be saved. " +
          (aside.empty() ? std::string("Your saved game, if there is one, was not changed.")
                         : "The unreadable saved game was kept as " + aside + ".");
      break;
  }
  if (!notice.empty()) report_.notice = std::move(notice);
  if (!report_.notice.empty()) {
    Debug::LogWarning(std::string("SaveStore ") + SaveOpenStatusName(status) + ": " +
                      report_.notice + " [" + report_.path.string() +
                      (report_.problem.empty() ? "" : ": " + report_.problem) + "]");
  }
}

}  // namespace engine
