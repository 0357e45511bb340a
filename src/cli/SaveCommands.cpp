// The save commands: reading the save file without touching it (info, export), and the checked,
// backed-up replacement of an import.
#include "cli/SaveCommands.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <system_error>

#include "cli/Commands.h"
#include "cli/DataFolderCheck.h"
#include "engine/core/Debug.h"
#include "engine/core/FolderResourceLoader.h"
#include "engine/core/QuotedText.h"
#include "engine/core/Services.h"
#include "engine/core/StaticRegistry.h"
#include "engine/save/SaveOpenReport.h"
#include "engine/save/SaveText.h"
#include "engine/save/SqliteSaveStore.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SavedGameText.h"
#include "game/tables/DataController.h"
#include "scene/GameSession.h"

namespace cli {

namespace {

namespace fs = std::filesystem;
using engine::SaveType;
using engine::SaveValueMap;
using engine::SqliteSaveStore;
using Status = SqliteSaveStore::Snapshot::Status;

// An empty path means that no save was named, and the default save is used.
fs::path SavePath(const SaveCommandOptions& options) {
  return options.savePath.empty() ? SqliteSaveStore::DefaultPath() : options.savePath;
}

// Printable ASCII as it is; anything else quoted with escapes, so a damaged text cannot steer
// the terminal.
std::string Shown(std::string_view text) {
  // Bytes from 0x80 up fail the test as well as control characters and 0x7f, so text with
  // non-ASCII letters comes out quoted. An empty text counts as plain and stays empty.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
  });
  return plain ? std::string(text) : engine::QuotedText(text);
}

// Every line of `text` after `lead`, each line indented to follow it.
void PrintLines(std::ostream& err, const std::string& lead, const std::string& text) {
  // An empty text prints nothing, and a newline at the end adds no blank line after the last one.
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) err << lead << line << "\n";
}

// ---- reading a save's values as the game would ------------------------------------------------

class SaveView {
 public:
  SaveView(const SaveValueMap& values, const SavedLevelLimits& limits)
      : values_(values), limits_(limits) {}

  // The value under `key` as the game reads it when it holds the right type; its default
  // otherwise.
  std::string Value(const std::string& key) const {
    // A known key has a range that gives its type and default; the limits take part in looking it
    // up.
    const auto range = SaveKeyRanges::Of(key, limits_);
    const SaveValueMap::Value* v = values_.Find(key);
    // A key without a range is shown as stored, since there is no type to hold it against. A value
    // of the wrong type falls through to the default, just as a missing one does.
    if (v && (!range || v->type == range->type)) return Shown(SaveValueMap::ValueText(*v));
    if (!range) return "?";
    switch (range->type) {
      case SaveType::Int:
        return std::to_string(range->intDefault);
      case SaveType::Float:
        // The default goes through ValueText so that it is formatted like a stored float.
        return SaveValueMap::ValueText({SaveType::Float, 0, range->floatDefault, {}, false});
      case SaveType::Text:
        // A date has no default worth showing, so its absence is put in words.
        return range->date ? "not saved" : std::string(range->textDefault);
    }
    return "?";
  }

  // Tells whether some key belongs to `world`, that is, ends in an underscore and the world's
  // name. For "World_1", a key "Speed_World_1" counts, while "Speed_World_11" and a bare "World_1"
  // do not. The size test must come before the index, which would otherwise wrap below zero for a
  // key equal to the name.
  bool AnyOfWorld(std::string_view world) const {
    bool any = false;
    values_.ForEach([&](const std::string& key, const SaveValueMap::Value&) {
      any = any || (key.ends_with(world) && key.size() > world.size() &&
                    key[key.size() - world.size() - 1] == '_');
    });
    return any;
  }

 private:
  // Both are references: the values and the limits must outlive the view.
  const SaveValueMap& values_;
  const SavedLevelLimits& limits_;
};

std::string WorldName(int n) {
  return "World_" + std::to_string(n);
}

// "3 minutes ago", "2 days ago"; a time ahead of `now` says so.
std::string Age(engine::DateTime then, engine::DateTime now) {
  // The sign is tested on ticks, before the division: half a second ahead would be cut to 0
  // seconds and read as "just now".
  const std::int64_t ticks = now.ticks - then.ticks;
  if (ticks < 0) return "in the future (the computer's clock was changed?)";
  const std::int64_t seconds = ticks / engine::TimeSpan::kTicksPerSecond;
  auto unit = [](std::int64_t n, const char* name) {
    return std::to_string(n) + " " + name + (n == 1 ? "" : "s") + " ago";
  };
  // Each division drops the rest, so an age is rounded down: 90 seconds give "1 minute ago", 7199
  // seconds "1 hour ago", and 172800 seconds "2 days ago".
  if (seconds < 60) return "just now";
  if (seconds < 3600) return unit(seconds / 60, "minute");
  if (seconds < 86400) return unit(seconds / 3600, "hour");
  return unit(seconds / 86400, "day");
}

// When the file was last written, as a local date, or nothing.
std::optional<engine::DateTime> Modified(const fs::path& file) {
  // The error_code form makes a missing or unreadable file an empty result instead of an
  // exception.
  std::error_code ec;
  const auto when = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  // File times have a clock of their own. They are moved to the system clock and cast to its
  // duration, which is what to_time_t takes.
  const auto sys = std::chrono::file_clock::to_sys(when);
  const std::time_t tt = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys));
  std::tm local{};
  if (!localtime_r(&tt, &local)) return std::nullopt;
  // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return engine::DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                     local.tm_hour, local.tm_min, local.tm_sec);
}

// The file's time is local, so `now` must be local time too, or the age is off by the zone's
// offset.
std::string FileAge(const fs::path& file, engine::DateTime now) {
  const auto when = Modified(file);
  return when ? "written " + when->ToString() + ", " + Age(*when, now) : "age unknown";
}

// An error while looking counts as "not a file", so callers need no handling of their own.
bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The backups beside the save and the unreadable saves kept aside there, with their ages.
void PrintBackups(const fs::path& save, engine::DateTime now, std::ostream& out) {
  // The lines are gathered first because the heading says "none" when neither loop finds
  // something.
  std::vector<std::string> lines;
  for (int n = 1; n <= SqliteSaveStore::kBackupCount; ++n) {
    const fs::path backup = SqliteSaveStore::BackupPath(save, n);
    if (!IsFile(backup)) continue;
    // Each backup is inspected, not just listed, so the player can see which one is good before
    // relying on it. Numbers without a file are skipped silently.
    const auto snap = SqliteSaveStore::Inspect(backup);
    std::string state;
    switch (snap.status) {
      case Status::Read:
        state = "good, " + std::to_string(snap.values.Size()) + " keys";
        break;
      case Status::Empty:
        state = "empty";
        break;
      case Status::InUse:
        state = "in use";
        break;
      case Status::Missing:
      case Status::Unreadable:
        state = "damaged (" + snap.problem + ")";
        break;
    }
    lines.push_back(backup.filename().string() + ": " + state + "; " + FileAge(backup, now));
  }
  std::vector<fs::path> aside;
  std::error_code ec;
  // A bare file name has an empty parent path, which cannot be opened as a folder; the current
  // folder stands in for it.
  const fs::path dir = save.has_parent_path() ? save.parent_path() : fs::path(".");
  const std::string prefix = save.filename().string() + ".broken-";
  // Both the opening and each step report through `ec`. An error ends the scan quietly, and the
  // entries found up to then are still listed.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string n = name.substr(prefix.size());
    // Only a suffix made up of digits marks a save: "x.broken-3" is listed, "x.broken-3-journal"
    // and "x.broken-" are not.
    if (n.empty() ||
        !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;  // the journal files that went aside with it
    }
    aside.push_back(it->path());
  }
  // A folder is read in no fixed order. The sort compares names as text, so "broken-10" would come
  // before "broken-2".
  std::sort(aside.begin(), aside.end());
  for (const fs::path& p : aside) {
    lines.push_back(Shown(p.filename().string()) + ": an unreadable save kept aside; " +
                    FileAge(p, now));
  }
  out << "Backups beside it:";
  if (lines.empty()) out << " none";
  out << "\n";
  for (const std::string& line : lines) out << "  " << line << "\n";
}

// Prints the values through a SaveView, so a key that is missing or of the wrong type shows its
// default instead of stopping the report. `limits` may be default-made when the tables could not
// be read.
void PrintSave(const SaveValueMap& values, const SavedLevelLimits& limits, engine::DateTime now,
               std::ostream& out) {
  const SaveView view(values, limits);
  out << "Level-up: " << view.Value(SaveKeys::CurrentLv) << "\n";
  out << "Park stages:";
  for (int n = 1; n <= SaveKeyRanges::kParkStageCount; ++n) {
    const std::string stage = "lv" + std::to_string(n);
    out << (n > 1 ? ", " : " ") << stage << " "
        << view.Value(std::string(SaveKeys::LVStatePrefix) + stage);
  }
  out << "\n";
  out << "Settings: sound " << view.Value(SaveKeys::IsAudioOnOff) << ", vibration "
      << view.Value(SaveKeys::IsVibrationOnOff) << "\n";
  const std::string left = view.Value(SaveKeys::OfflineRewardDataTime);
  out << "Left the game: " << left;
  // The age is worked out from the stored text, not from `left`, which may be a default or a
  // quoted form. A text that does not parse as a date is shown without an age.
  if (const SaveValueMap::Value* v = values.Find(SaveKeys::OfflineRewardDataTime)) {
    if (v->type == SaveType::Text) {
      if (auto when = engine::DateTime::Parse(v->text)) out << " (" << Age(*when, now) << ")";
    }
  }
  out << "\n";
  out << "Current world: " << view.Value(SaveKeys::SecenesTypeKey) << "\n";
  out << "Ads: " << view.Value(SaveKeys::Event_PopAdCount) << " interstitials, "
      << view.Value(SaveKeys::Event_VedioPopAdCount) << " rewarded videos\n";

  for (int w = 1; w <= SaveKeyRanges::kWorldCount; ++w) {
    const std::string world = WorldName(w);
    out << world << ":";
    // Without this test a world with no keys would be printed with the defaults of every field, as
    // if it had been saved.
    if (!view.AnyOfWorld(world)) {
      out << " nothing saved yet\n";
      continue;
    }
    // Joins prefix and world with nothing between them, so the prefix must bring its own
    // underscore. The ornament and venue names below have none and get it added.
    auto of = [&](const char* prefix) { return view.Value(prefix + world); };
    out << " coins " << of(SaveKeys::CurrentCoinsPrefix) << ", level-up progress "
        << of(SaveKeys::PercentPrefix) << "\n";
    out << "  upgrades: tools " << of(SaveKeys::ToolsLvPrefix) << ", speed "
        << of(SaveKeys::SpeedLvPrefix) << ", garbage " << of(SaveKeys::GarbageLvPrefix) << "\n";
    out << "  ornaments:";
    bool first = true;
    for (std::string_view name : SaveKeyRanges::kOrnamentNames) {
      out << (first ? " " : ", ") << name << " " << view.Value(std::string(name) + "_" + world);
      first = false;
    }
    out << "\n  venues:";
    first = true;
    for (std::string_view name : SaveKeyRanges::kVenueNames) {
      out << (first ? " " : ", ") << name << " " << view.Value(std::string(name) + "_" + world);
      first = false;
    }
    out << "\n  minute reward: " << of(SaveKeys::MinuteRewardPrefix)
        << " s left; five-minute reward taken " << of(SaveKeys::IsPlayAdFivePrefix)
        << ", fifteen-minute " << of(SaveKeys::IsPlayAdFifftePrefix) << "\n";
  }

  // The values above are shown even when the game would not take them; this check names those it
  // would refuse. No problems, no heading.
  const std::string problems = SavedGameText::Problems(values, limits);
  if (!problems.empty()) {
    out << "Values the game cannot use as they are (an import of this save is refused):\n";
    PrintLines(out, "  ", problems);
  }
}

// Why a save that Inspect could not read cannot be shown or exported, for the error stream.
std::string SnapshotProblem(const fs::path& save, const SqliteSaveStore::Snapshot& snap) {
  // Callers come here only after ruling out Read, which has no problem to tell and gives an empty
  // text.
  switch (snap.status) {
    case Status::Missing:
      return "there is no saved game at " + save.string();
    case Status::Empty:
      return save.string() + " holds no saved game yet (a game that never saved)";
    case Status::InUse:
      return std::string(engine::kSaveInUseText) + " Close the game, then try again. [" +
             save.string() + ": " + snap.problem + "]";
    case Status::Unreadable:
      return save.string() + " cannot be read: " + snap.problem +
             ". It was left as it is; a save that is damaged the game keeps aside when it "
             "starts, and restores the newest good backup.";
    case Status::Read:
      break;
  }
  return {};
}

// Reads all of `in`, up to one byte more than a save text may have.
std::string ReadAll(std::istream& in) {
  std::string text;
  char buf[4096];
  // The size is tested before each block, so a long text can run past the limit by up to one
  // block; it is then over the limit and not silently cut to fit. The last, short block fails the
  // read but still has a count above 0 and is kept; the next read gives 0 and ends the loop.
  while (text.size() <= engine::SaveText::kMaxTextSize && in.read(buf, sizeof buf).gcount() > 0) {
    text.append(buf, static_cast<std::size_t>(in.gcount()));
  }
  return text;
}

}  // namespace

// Reads the game's tables just long enough to take the level limits from them. It works through
// process-wide state, the resource service and the static registry, and leaves the service with no
// loader whatever was set before, so it must not run beside a live game session. On failure the
// result is empty and `problem` says why.
std::optional<SavedLevelLimits> LoadLevelLimits(const fs::path& dataDir, std::string& problem) {
  const fs::path dir = dataDir.empty() ? scene::GameSession::DefaultDataDir() : dataDir;
  if (std::string missing = DataFolderProblem(dir); !missing.empty()) {
    problem = missing + " (give the game's data folder with --data-dir DIR)";
    return std::nullopt;
  }
  engine::FolderResourceLoader loader(dir);
  engine::Services::SetResources(&loader);
  engine::StaticRegistry::ResetAll();  // read the tables afresh, from this folder
  std::optional<SavedLevelLimits> limits;
  // The exception is caught here so that the cleanup below also runs when a table cannot be read.
  try {
    DataController::Instance().Init();
    limits = DataController::Instance().SavedLevels();
  } catch (const std::exception& e) {
    problem = "the game's tables in " + dir.string() + " cannot be read: " + e.what();
  }
  // The loader is a local object: the service must let go of it before this function returns, or
  // it would keep a dangling pointer. The reset drops the tables that were read through it.
  engine::StaticRegistry::ResetAll();
  engine::Services::SetResources(nullptr);
  // INT_MAX in a limit is taken to mean that no table gave that level. One such limit is enough to
  // drop them all, since a check against it would let any number pass.
  if (limits && (limits->levelUp == INT_MAX || limits->tools == INT_MAX ||
                 limits->speed == INT_MAX || limits->garbage == INT_MAX)) {
    problem = "the game's tables in " + dir.string() +
              " lack the level-up or upgrade levels (a table file is missing or damaged)";
    limits.reset();
  }
  return limits;
}

// Shows the save and then its backups. An empty save is a normal state and returns 0; a missing,
// busy or unreadable one returns 1, with the reason on the error stream.
int SaveInfo(const SaveCommandOptions& options, engine::Clock& clock, std::ostream& out,
             std::ostream& err) {
  const fs::path save = SavePath(options);
  const engine::DateTime now = clock.Now();
  const auto snap = SqliteSaveStore::Inspect(save);
  out << "Save: " << save.string();
  if (snap.status == Status::Read) {
    out << " (" << snap.values.Size() << " keys; " << FileAge(save, now) << ")\n";
    std::string tablesProblem;
    const auto limits = LoadLevelLimits(options.dataDir, tablesProblem);
    // Missing tables do not stop the report: it goes on with default limits and says so.
    if (!limits) out << "(levels shown without their tables: " << tablesProblem << ")\n";
    PrintSave(snap.values, limits.value_or(SavedLevelLimits{}), now, out);
  } else {
    out << "\n";
  }
  // Printed before the status is judged, so the backups are also listed when the save itself
  // cannot be read.
  PrintBackups(save, now, out);
  if (snap.status == Status::Empty) {
    out << "It holds no saved game yet: the game starts a new one there (or restores a good "
           "backup).\n";
    return 0;
  }
  if (snap.status != Status::Read) {
    err << "tycoon save info: " << SnapshotProblem(save, snap) << "\n";
    return 1;
  }
  return 0;
}

// Messages go to `err` throughout, because `out` may be carrying the exported text. Once the text
// is written the result is 0, even if the note at the end warns about its values.
int SaveExport(const SaveCommandOptions& options, const std::string& target, std::ostream& out,
               std::ostream& err) {
  const fs::path save = SavePath(options);
  const auto snap = SqliteSaveStore::Inspect(save);
  if (snap.status != Status::Read) {
    err << "tycoon save export: " << SnapshotProblem(save, snap) << " Nothing was exported.\n";
    return 1;
  }
  const std::string text = SavedGameText::Write(snap.values);
  if (target.empty() || target == "-") {
    // The flush pushes the text out before the stream is tested; a full disk or closed pipe could
    // otherwise go unnoticed here.
    out << text << "\n" << std::flush;
    if (!out) {
      err << "tycoon save export: the text could not be written to standard output\n";
      return 1;
    }
  } else {
    // A slip of the keyboard must not write the text over the save it comes from.
    for (int n = 0; n <= SqliteSaveStore::kBackupCount; ++n) {
      const fs::path kept = n == 0 ? save : SqliteSaveStore::BackupPath(save, n);
      std::error_code ec;
      // This compares the files themselves, not their spelling, so a relative path or a link to
      // the save is caught too. A target that does not exist yet sets `ec` and gives false, which
      // lets the export go on.
      if (fs::equivalent(target, kept, ec)) {
        err << "tycoon save export: " << target << " is the save (or one of its backups); "
            << "give another file. Nothing was written.\n";
        return 1;
      }
    }
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file << text << "\n";
    // Buffered text may only reach the disk on closing, so the stream is tested after the close
    // and not before.
    file.close();
    if (!file) {
      err << "tycoon save export: cannot write " << target << "\n";
      return 1;
    }
    err << "tycoon save export: " << save.string() << " (" << snap.values.Size()
        << " keys) written to " << target << "\n";
  }
  std::string tablesProblem;
  // If the tables cannot be read, only this note is left out; the text has already been written.
  if (const auto limits = LoadLevelLimits(options.dataDir, tablesProblem)) {
    const std::string problems = SavedGameText::Problems(snap.values, *limits);
    if (!problems.empty()) {
      err << "tycoon save export: note: the save holds values the game cannot use as they are, "
             "so an import of this text will be refused:\n";
      PrintLines(err, "  ", problems);
    }
  }
  return 0;
}

// The text is read and checked in full before the store is opened, so a bad text or missing tables
// leave the save untouched. After that come opening, judging the open report, and replacing
// everything at once.
int SaveImport(const SaveCommandOptions& options, const std::string& source, std::istream& in,
               std::ostream& out, std::ostream& err) {
  const fs::path save = SavePath(options);
  const char* const kNothing = "tycoon save import: nothing was imported: ";
  std::string text;
  if (source == "-") {
    text = ReadAll(in);
  } else {
    std::error_code ec;
    std::ifstream file(source, std::ios::binary);
    // On some systems a folder opens as a stream and fails only on reading, hence the separate
    // test.
    if (!file || fs::is_directory(source, ec)) {
      err << kNothing << "cannot read " << source << "\n";
      return 1;
    }
    text = ReadAll(file);
  }

  std::string problem;
  // Unlike the other save commands, an import stops without the tables: levels must not go into
  // the save unchecked.
  const auto limits = LoadLevelLimits(options.dataDir, problem);
  if (!limits) {
    err << kNothing << "the text cannot be checked: " << problem << "\n";
    return 1;
  }
  SaveValueMap values;
  if (!SavedGameText::Read(text, *limits, values, problem)) {
    err << kNothing << "the text is not a save the game can use:\n";
    PrintLines(err, "  ", problem);
    return 1;
  }

  // Taken before the store opens, so that a failed replacement can also list the warnings logged
  // during opening.
  const std::size_t mark = engine::Debug::Mark();
  SqliteSaveStore store(save);
  const engine::SaveOpenReport& report = store.Report();
  // A locked save is told apart from the other failures because the player can solve it by closing
  // the game.
  if (report.status == engine::SaveOpenStatus::Locked) {
    err << "tycoon save import: " << engine::kSaveInUseText
        << " Nothing was imported: close the game, then import again. [" << save.string() << ": "
        << report.problem << "]\n";
    return 1;
  }
  if (!report.Persistent()) {
    err << kNothing << "the save " << save.string() << " cannot be used: " << report.problem
        << "\n";
    return 1;
  }
  // Opening can succeed and still have something to tell, such as a backup restored in place of a
  // damaged save.
  if (!report.notice.empty()) err << "tycoon save import: " << report.notice << "\n";
  // Must be asked before ReplaceAll, after which the store holds the imported values.
  const bool hadValues = !store.Dump().empty();
  std::string error;
  if (!store.ReplaceAll(values, error)) {
    err << kNothing << error << "\n";
    for (const auto& entry : engine::Debug::Since(mark)) {
      if (entry.kind != engine::LogKind::Log) err << "  " << entry.text << "\n";
    }
    return 1;
  }
  out << "tycoon save import: " << save.string() << " now holds the imported save ("
      << values.Size() << " keys)";
  // Names where the replaced save can be found again: the backup it was restored from, or else
  // backup 1. If the store held no values, nothing was replaced and neither is mentioned.
  if (!report.restoredFrom.empty()) {
    out << "; the save it replaced came from the backup "
        << Shown(report.restoredFrom.filename().string()) << ", which is still there";
  } else if (hadValues) {
    out << "; the save it replaced is kept as "
        << Shown(SqliteSaveStore::BackupPath(save, 1).filename().string());
  }
  out << "\n";
  return 0;
}

namespace {

// --save and --data-dir on one save command, read into the command line's game options like
// the other commands' (so they may also stand before the command).
void AddSaveOptions(CLI::App& command, GameOptions& game, bool dataDir) {
  // The handlers write into `game` by reference, so it must outlive the parsing. `dataDir` changes
  // only the help text of --data-dir.
  command
      .add_option_function<std::string>(
          "--save",
          [&game](const std::string& path) {
            // An empty path must be refused here: SavePath would take it as "none given" and turn
            // to the player's own save.
            if (path.empty()) throw CLI::ValidationError("--save", "needs a file path");
            game.session.savePath = path;
            // Recorded beside the path because the run command keeps its save persistent only when
            // one was given.
            game.saveGiven = true;
          },
          "The save file (default: the player's own save)")
      ->type_name("PATH");
  command
      .add_option("--data-dir", game.session.dataDir,
                  dataDir ? "The game's data folder, whose tables give the levels a save may "
                            "hold (default: data/ by the program)"
                          : "The game's data folder, for checking the levels (default: data/ by "
                            "the program)")
      ->type_name("DIR");
}

SaveCommandOptions OptionsOf(const GameOptions& game) {
  return {game.session.savePath, game.session.dataDir};
}

}  // namespace

void AddSaveCommands(CommandLine& commandLine) {
  CLI::App& save = commandLine.AddCommand(
      "save", "Show the save, export it as one line of text, or import such a text", nullptr);
  // "save" has no handler of its own, so exactly one of the subcommands must follow it.
  save.require_subcommand(1);

  CLI::App& info = commandLine.AddCommand(
      save, "info",
      "Show what the save holds (coins and levels of each world, the level-up, the park "
      "stages, the settings, the leaving time) and the backups beside it; changes nothing",
      [&commandLine](CommandContext& ctx) {
        engine::SystemClock clock;
        return SaveInfo(OptionsOf(commandLine.game()), clock, ctx.out, ctx.err);
      });
  AddSaveOptions(info, commandLine.game(), false);

  // Starts as "-", so leaving out OUT writes to standard output. It is shared because the handler
  // reads it after this function has returned.
  auto target = std::make_shared<std::string>("-");
  CLI::App& exporting = commandLine.AddCommand(
      save, "export",
      "Write the whole save as one line of text to OUT, or to standard output (- or none); "
      "changes nothing",
      [&commandLine, target](CommandContext& ctx) {
        return SaveExport(OptionsOf(commandLine.game()), *target, ctx.out, ctx.err);
      });
  exporting.add_option("OUT", *target, "The file to write, or - for standard output")
      ->type_name("");
  AddSaveOptions(exporting, commandLine.game(), false);

  // Starts empty, with no fallback to standard input: IN is required, so an import cannot begin by
  // waiting for input nobody meant to give.
  auto source = std::make_shared<std::string>();
  CLI::App& importing = commandLine.AddCommand(
      save, "import",
      "Replace the save with a text from IN (- for standard input), checked whole first; the "
      "save it replaces is kept as the newest backup",
      [&commandLine, source](CommandContext& ctx) {
        return SaveImport(OptionsOf(commandLine.game()), *source, ctx.in, ctx.out, ctx.err);
      });
  importing.add_option("IN", *source, "The text's file, or - for standard input")
      ->required()
      ->type_name("")
      ->check(ScenarioFileCheck(true));
  AddSaveOptions(importing, commandLine.game(), true);
}

}  // namespace cli
