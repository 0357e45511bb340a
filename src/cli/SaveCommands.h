// `tycoon save info|export|import`: a player's save, shown, carried away as one line of text
// and brought back. These run outside the game, on the save file alone:
//  - info shows what the save holds, world by world, and the backups beside it; it changes
//    nothing.
//  - export writes the save as its text (SavedGameText); it changes nothing.
//  - import checks a text whole before it touches anything, then replaces the save with it in
//    one transaction, after keeping the save it replaces as the newest backup. A save that a
//    running game holds is never touched.
// The command line's `save` and its subcommands are added by AddSaveCommands (Commands.h).
// Exit codes: 0 done, 1 failed (with a message on the error stream), 2 a wrong call.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "game/frame/SaveKeyRanges.h"

namespace cli {

struct SaveCommandOptions {
  std::filesystem::path savePath;  // empty: the player's own save
  std::filesystem::path dataDir;   // empty: the data folder by the program (for the tables)
};

// `save info`: `now` is the real date, for the ages of the backups and of the leaving time.
int SaveInfo(const SaveCommandOptions& options, engine::Clock& now, std::ostream& out,
             std::ostream& err);
// `save export [OUT|-]`: `target` empty or "-" writes to `out`.
int SaveExport(const SaveCommandOptions& options, const std::string& target, std::ostream& out,
               std::ostream& err);
// `save import IN|-`: "-" reads `in`.
int SaveImport(const SaveCommandOptions& options, const std::string& source, std::istream& in,
               std::ostream& out, std::ostream& err);

// The levels the tables in `dataDir` have (empty: the data folder by the program), or nothing
// with `problem` saying why they cannot be read.
std::optional<SavedLevelLimits> LoadLevelLimits(const std::filesystem::path& dataDir,
                                                std::string& problem);

}  // namespace cli
