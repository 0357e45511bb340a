// The save store of the desktop game: every value in memory, the keys changed during a frame
// written to an SQLite file in one transaction when the frame loop (or the host, at pause and
// quit) calls Commit().
//
// The file: `prefs(key TEXT PRIMARY KEY, type INTEGER, value)`, the value kept as SQLite
// INTEGER, REAL or TEXT, `PRAGMA user_version` 1. WAL journal, synchronous=NORMAL, exclusive
// locking, prepared statements only. A killed game loses at most the commit it was in the middle
// of, and that commit is all or nothing; a power cut can also lose the last few seconds of
// commits (synchronous=NORMAL syncs at checkpoints), never the file's consistency. A write of
// the value a key already holds is not a change and is not written. A float goes in as the REAL
// of the same value (exact); SQLite has no NaN, so a NaN is stored as NULL and reads back as a
// quiet NaN.
//
// Opening never throws and never overwrites or deletes a save it cannot read:
//  - another running game holds the lock file `save.db.lock` (flock): nothing is touched, the
//    session runs in memory from the defaults and is not saved (status Locked). The same when
//    another program holds SQLite's lock on the file.
//  - the file is not a database, fails `PRAGMA quick_check`, is not this game's format or has a
//    value that does not match its type: the file (and its -wal/-journal) is renamed to
//    `save.db.broken-<n>` (the first free n), and the newest backup that passes the same checks
//    is restored (Restored); with none, a new save is started (StartedFresh).
//  - the file is missing (or empty) while a good backup exists: the backup is restored.
//  - the folder or file cannot be used at all: the session runs in memory, not saved
//    (Unavailable). So does a save we may not read or write (its permissions, a read-only
//    mount) in a folder we may write: it is not damaged, so it stays exactly as it is, under
//    its own name, for the player to fix.
// Every outcome but Opened/Created comes with a notice for the player (Report().notice), also
// written to the debug log as a warning.
//
// Backups: MakeBackup() copies the save with SQLite's online backup API into `save.db.bak1`
// (the previous bak1, if it still passes the checks, becomes bak2). Opening takes none: a save
// that opens fine can still hold something that stops the game, and a backup of it would push
// out a good one. The host calls MakeBackup() once a session has shown the save works (it ran
// and paused or quit cleanly, or played a while). A failed backup is logged and does not stop
// the game.
//
// Carrying a save elsewhere: Inspect() reads a save file without changing anything (for showing
// and exporting it), and ReplaceAll() swaps every value of an open save for others (importing),
// after keeping the save as it was as the newest backup.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SaveStore.h"
#include "engine/save/MappedSaveStore.h"
#include "engine/save/SaveFileLock.h"
#include "engine/save/SaveOpenReport.h"

struct sqlite3;

namespace engine {

class SqliteSaveStore final : public MappedSaveStore {
 public:
  static constexpr int kBackupCount = 2;

  explicit SqliteSaveStore(std::filesystem::path path = DefaultPath());
  // Commits what is pending, then closes the file (checkpointing the WAL into it).
  ~SqliteSaveStore() override;
  SqliteSaveStore(const SqliteSaveStore&) = delete;
  SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

  // $XDG_DATA_HOME/tycoon/save.db (XDG_DATA_HOME counts only when it is an absolute path), else
  // $HOME/.local/share/tycoon/save.db. The folder is created when the store opens.
  static std::filesystem::path DefaultPath();
  // Backup `n` (1 = newest) of the save at `save`.
  static std::filesystem::path BackupPath(const std::filesystem::path& save, int n);

  // What a save file holds, read without changing anything beside it: no lock file is made,
  // nothing is written, backed up, kept aside or restored (the checks of an open run on a
  // private copy in the temporary folder). A save whose lock a running game holds is not read.
  struct Snapshot {
    enum class Status {
      Read,        // a save of this game: `values` holds every key
      Missing,     // no file there
      Empty,       // a database with nothing in it: a game that never saved
      Unreadable,  // damaged, not a database, another format: `problem` says why
      InUse,       // a running game holds it: `problem` says how
    };
    Status status = Status::Read;
    std::string problem;
    SaveValueMap values;
  };
  static Snapshot Inspect(const std::filesystem::path& path);

  // Replaces every value of the save with those of `values` (an import). The save as it stands
  // is first kept as the newest backup, unless the newest backup already is exactly it (one was
  // just made at open, or the save was just restored from one); a save with no values has
  // nothing to keep. Then one transaction deletes every row and writes the new ones: the file
  // holds the old save or the new one, never a mix. False, with `error` saying why and the save
  // as it was, in a session that is not saved, when the backup or the write fails.
  bool ReplaceAll(const SaveValueMap& values, std::string& error);

  const SaveOpenReport& Report() const { return report_; }
  const std::string& Notice() const { return report_.notice; }
  bool Persistent() const { return db_ != nullptr; }
  // Transactions written since open: a Commit() with nothing changed writes none.
  std::int64_t TransactionCount() const { return transactions_; }
  // Whether the last Commit() failed (disk full, I/O error). The changed keys stay pending and
  // the next Commit() tries them again; the failure and the recovery are logged once each.
  bool CommitFailing() const { return commitFailing_; }
  // Why the last Commit() failed (SQLite's message, such as "database or disk is full");
  // empty while commits work.
  const std::string& CommitError() const { return commitError_; }

  void Commit() override;

  // Copies the save, as committed, into bak1 (see the top of the file). False, with a log line,
  // when no copy was made: a session that is not saved, a commit that is failing, a copy that
  // failed.
  bool MakeBackup();

 private:
  class Db;  // the connection and its statements; keeps sqlite3.h out of this header

  void Open();
  // Takes over an open connection whose contents are loaded (or, `fresh`, empty): switches it
  // to WAL, creates the table if fresh, prepares the statements.
  bool Start(sqlite3* connection, bool fresh, std::string& error);
  // Renames the save and its side files to the first free `.broken-<n>`.
  bool KeepAside(std::string& error);
  // The save is gone (kept aside or missing): restore the newest good backup, else start fresh.
  void RestoreOrStartFresh(const std::string& problem, bool wasMissing);
  // Records the outcome of the open and tells the player: `notice`, or the outcome's usual one.
  void Finish(SaveOpenStatus status, std::string problem, std::string notice = {});

  SaveFileLock lock_;  // declared before db_: released only after the file is closed
  std::unique_ptr<Db> db_;
  SaveOpenReport report_;
  std::int64_t transactions_ = 0;
  bool commitFailing_ = false;
  std::string commitError_;
  // The newest backup holds exactly what the file holds (cleared by every write).
  bool backupIsCurrent_ = false;
};

}  // namespace engine
