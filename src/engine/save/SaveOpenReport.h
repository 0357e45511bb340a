// What happened when the save file was opened, for the host to show the player. Opening never
// fails with an exception: a save that cannot be used is reported here and the game goes on.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

enum class SaveOpenStatus {
  Opened,        // the save was read as it was
  Created,       // there was no save yet (first launch): a new one was started
  Restored,      // the save was unreadable or missing: kept aside, the newest good backup restored
  StartedFresh,  // the save was unreadable and no backup was good: kept aside, a new one started
  Locked,        // another running game (or program) holds the save: nothing was touched, and
                 // this session plays in memory only and is not saved
  Unavailable,   // the save folder or file cannot be used at all (permissions, a full disk, a
                 // file that cannot be moved aside): nothing was touched, not saved
};

const char* SaveOpenStatusName(SaveOpenStatus status);

// What the player is told first when another running game holds the save: the game says it
// when it starts on a held save, and every other program that would change the save (a save
// import) says the same.
extern const char* const kSaveInUseText;

struct SaveOpenReport {
  SaveOpenStatus status = SaveOpenStatus::Opened;
  std::filesystem::path path;          // the save file
  std::filesystem::path keptAside;     // where the unreadable save now is; empty if none
  std::filesystem::path restoredFrom;  // the backup that was restored; empty if none
  std::string problem;                 // the technical cause (SQLite's message, errno text)
  std::string notice;                  // what to tell the player; empty when there is nothing

  // Whether this session's progress reaches the disk.
  bool Persistent() const {
    return status != SaveOpenStatus::Locked && status != SaveOpenStatus::Unavailable;
  }
};

}  // namespace engine
