// `tycoon save info|export|import` on real save files: the text goes round unchanged and a fresh
// folder plays on from it; every bad text, a held save and a damaged one leave every file as it
// was and say why.
#include "cli/SaveCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/ScenarioRunner.h"
#include "engine/save/SaveOpenReport.h"
#include "engine/save/SaveTestFiles.h"
#include "engine/save/SqliteSaveStore.h"
#include "game/frame/SavedGameText.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveValueMap;
using engine::SqliteSaveStore;

// The code starts at -1, a value none of these tests expects, so a result that was never filled in
// cannot pass for success or for a refused command.
struct Result {
  int code = -1;
  std::string out, err;
};

// Every file of a folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
  // Keyed by file name, so two snapshots compare equal whatever order the folder is walked in. An
  // added, removed or altered file makes them differ, which is how the tests prove that a command
  // changed nothing. Subfolders are not walked.
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    out[e.path().filename().string()] = savetest::ReadFile(e.path());
  }
  return out;
}

std::string DumpText(const SaveValueMap& values) {
  std::string out;
  for (const auto& e : values.Dump()) out += e.key + "=" + e.value + "\n";
  return out;
}

// Each test gets its own temporary folder. The helpers run the game and the commands in this
// process on string streams, and each returns only after its run has ended, so calls can follow
// one another on the same save.
class SaveCommands : public ::testing::Test {
 protected:
  // Each save sits in a folder of its own, so Files(save.parent_path()) takes in the save with its
  // backups and nothing of another save. This only builds the path; the folder appears when
  // something is written there.
  fs::path SaveIn(const std::string& folder) const { return dir_ / folder / "save.db"; }

  static cli::SaveCommandOptions Options(const fs::path& save) {
    return {save, testsupport::ShippedDataDir()};
  }

  // Runs a scenario on the save at `save`, as `tycoon run --save` does.
  static Result Play(const fs::path& save, const std::string& script) {
    scene::SessionOptions o;
    o.dataDir = testsupport::ShippedDataDir();
    o.savePath = save;
    o.persistentSave = true;
    std::ostringstream out, err;
    std::istringstream in(script);
    Result r;
    {
      // The inner block ends the runner before the function returns. The save must be let go by
      // then, because a held one is refused by export, import and info. The streams outlive the
      // runner, so whatever it writes while closing is still collected below.
      cli::ScenarioRunner runner(o, out);
      r.code = runner.Run(in, "test.scn", err);
    }
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  static Result Export(const fs::path& save) {
    Result r;
    std::ostringstream out, err;
    // "-" in place of a file name sends the text to `out`, where the test can take it.
    r.code = cli::SaveExport(Options(save), "-", out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  static Result Import(const fs::path& save, const std::string& text) {
    Result r;
    std::istringstream in(text);
    std::ostringstream out, err;
    // "-" makes the import read its text from `in`.
    r.code = cli::SaveImport(Options(save), "-", in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  static Result Info(const fs::path& save) {
    Result r;
    // A fixed clock, later than the leaving time of the played saves, keeps the output independent
    // of the day the test runs.
    engine::ManualClock clock(engine::DateTime::FromParts(2030, 1, 1));
    std::ostringstream out, err;
    r.code = cli::SaveInfo(Options(save), clock, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  // A save a played game left, with coins, levels and a built stage.
  fs::path PlayedSave(const std::string& folder) const {
    const fs::path save = SaveIn(folder);
    const Result r = Play(save,
                          "store set LVState_lv2 text Build\n"
                          "store set currentCoins_World_1 float 1234.5\n"
                          "store set CurrentLv int 5\n"
                          "store set m_iSpeedLv_World_1 int 3\n"
                          "store set m_iToolsLv_World_2 int 2\n"
                          "advance 5\n");
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a path.
    EXPECT_EQ(r.code, 0) << r.err;
    return save;
  }

  savetest::TempDir dir_;
};

TEST_F(SaveCommands, TheTextGoesRoundUnchangedAndAFreshFolderPlaysOnFromIt) {
  const fs::path original = PlayedSave("a");
  // Read before any import, since importing into this save replaces these values; they are
  // compared with the backup further down.
  const auto replaced = DumpText(SqliteSaveStore::Inspect(original).values);
  const Result exported = Export(original);
  ASSERT_EQ(exported.code, 0) << exported.err;
  // The first newline found is also the last character, so the text can be copied as a single
  // line.
  ASSERT_EQ(exported.out.find('\n'), exported.out.size() - 1) << "one line";

  const fs::path fresh = SaveIn("new");
  const Result imported = Import(fresh, exported.out);
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_EQ(Export(fresh).out, exported.out);

  // Into the save it came from: the same text again, and the replaced save is the newest backup.
  ASSERT_EQ(Import(original, exported.out).code, 0);
  EXPECT_EQ(Export(original).out, exported.out);
  // Checked before the game plays on this save again, because opening a save can itself leave a
  // backary copy and number 1 is the newest. The comparison is by values, not by the bytes of the
  // database.
  EXPECT_EQ(DumpText(SqliteSaveStore::Inspect(SqliteSaveStore::BackupPath(original, 1)).values),
            replaced);

  const std::string script = "coins\nlevels\npark\nadvance 3\ncoins\nstore dump\n";
  const Result there = Play(original, script);
  const Result here = Play(fresh, script);
  ASSERT_EQ(here.code, 0) << here.err;
  // Speed 3 and level-up 5 were set before the export, so they can only have come through the
  // text.
  EXPECT_NE(here.out.find("m_iSpeedLv=3 m_iGarbagelv=1 m_iCurrentLevelUp=5"), std::string::npos)
      << here.out;
  // The script ends with a dump of the store, so equal output means equal saved values as well as
  // equal play.
  EXPECT_EQ(here.out, there.out);
}

struct BadImport {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  // The text, made from a good one and from the values it holds.
  std::function<std::string(const std::string& good, SaveValueMap values)> make;
  // A part of the expected message, not the whole of it.
  const char* says;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of BadImport. A
// failure then shows the row's name instead of the raw bytes of the struct.
void PrintTo(const BadImport& c, std::ostream* os) {
  *os << c.name;
}

// Works on a copy of the values and writes a whole new text with a fitting checksum. The import
// therefore gets past the checksum and has to refuse the changed value itself.
std::string With(SaveValueMap values, const std::function<void(SaveValueMap&)>& change) {
  change(values);
  return SavedGameText::Write(values);
}

// Two kinds of row: some damage the good text directly, others go through With and are well formed
// but hold a value the game does not accept. The newer format swaps the first 13 characters, the
// length of "tycoon-save.2", and keeps the rest.
const BadImport kBadImports[] = {
    {"Empty", [](const std::string&, SaveValueMap) { return std::string(); }, "the text is empty"},
    {"Truncated", [](const std::string& t, SaveValueMap) { return t.substr(0, t.size() / 2); },
     "the text is cut short"},
    {"TruncatedInTheChecksum",
     [](const std::string& t, SaveValueMap) { return t.substr(0, t.size() - 4); },
     "its checksum is incomplete"},
    {"WrongChecksum",
     [](const std::string& t, SaveValueMap) {
       std::string bad = t;
       // The character must really change: an 'x' becomes 'y', anything else becomes 'x'.
       bad[30] = bad[30] == 'x' ? 'y' : 'x';
       return bad;
     },
     "wrong checksum"},
    {"UnknownKey",
     [](const std::string&, SaveValueMap v) {
       // The value 1 is a valid speed level, so only the key can be the reason.
       return With(std::move(v), [](SaveValueMap& m) { m.SetInt("m_iSpeedLv_World_9", 1); });
     },
     "unknown key \"m_iSpeedLv_World_9\""},
    {"LevelOutOfRange",
     [](const std::string&, SaveValueMap v) {
       // One past the highest level, 20, to pin the edge of the range.
       return With(std::move(v), [](SaveValueMap& m) { m.SetInt("m_iSpeedLv_World_1", 21); });
     },
     "value out of range: \"m_iSpeedLv_World_1\" is 21, but the game reads 1 to 20"},
    {"LevelUpPastTheTable",
     [](const std::string&, SaveValueMap v) {
       return With(std::move(v), [](SaveValueMap& m) { m.SetInt("CurrentLv", 31); });
     },
     "\"CurrentLv\" is 31, but the game reads 1 to 30"},
    {"CoinsNotANumber",
     [](const std::string&, SaveValueMap v) {
       return With(std::move(v), [](SaveValueMap& m) {
         // NaN is neither below nor above any limit, so a plain comparison with both ends of a
         // range would not catch it.
         m.SetFloat("currentCoins_World_1", std::numeric_limits<float>::quiet_NaN());
       });
     },
     "\"currentCoins_World_1\" is nan"},
    {"WrongType",
     [](const std::string&, SaveValueMap v) {
       // As a number 5 would be accepted; only the type is wrong.
       return With(std::move(v), [](SaveValueMap& m) { m.SetString("CurrentLv", "5"); });
     },
     "wrong type: \"CurrentLv\" holds text"},
    {"NewerFormat",
     [](const std::string& t, SaveValueMap) { return "tycoon-save.2" + t.substr(13); },
     "made by a newer version of the game"},
};

class SaveCommandsBadImport : public SaveCommands,
                              public ::testing::WithParamInterface<BadImport> {};

TEST_P(SaveCommandsBadImport, ChangesNothingAndSaysWhatIsWrong) {
  const fs::path save = PlayedSave("a");
  const std::string good = Export(save).out;
  const std::string text = GetParam().make(good, SqliteSaveStore::Inspect(save).values);
  // Taken after the export and the inspection, so a difference can only come from the import. A
  // successful import leaves a backup, and this also shows that a refused one does not.
  const auto before = Files(save.parent_path());

  const Result r = Import(save, text);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("nothing was imported"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  EXPECT_EQ(Files(save.parent_path()), before);
}

INSTANTIATE_TEST_SUITE_P(Texts, SaveCommandsBadImport, ::testing::ValuesIn(kBadImports),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveCommands, ASaveAGameHoldsIsRefusedWithTheGamesMessage) {
  const fs::path save = PlayedSave("a");
  const std::string text = Export(save).out;
  // Holds the save until the test ends. The text is exported before this, as an export would now
  // be refused, and the snapshot follows it, so files touched by the opening itself do not count.
  SqliteSaveStore game(save);
  const auto before = Files(save.parent_path());

  const Result imported = Import(save, text);
  EXPECT_EQ(imported.code, 1);
  EXPECT_NE(imported.err.find(engine::kSaveInUseText), std::string::npos) << imported.err;
  EXPECT_TRUE(SqliteSaveStore(save).Notice().starts_with(engine::kSaveInUseText))
      << "the game says the same when it starts on a held save";
  for (const Result& r : {Export(save), Info(save)}) {
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(engine::kSaveInUseText), std::string::npos) << r.err;
  }
  EXPECT_EQ(Files(save.parent_path()), before);
}

TEST_F(SaveCommands, InfoShowsTheSaveAndItsBackups) {
  const fs::path save = PlayedSave("a");
  ASSERT_EQ(Import(save, Export(save).out).code, 0);  // leaves a backup beside it
  const Result r = Info(save);
  EXPECT_EQ(r.code, 0) << r.err;
  // Some fragments stop short on purpose: "12:00:0" fits any second from 00 to 09. World_2 was
  // given only a tools level and World_3 nothing, which shows both a partly filled world and an
  // empty one.
  for (const char* line :
       {"Level-up: 5\n", "World_1: coins 1235.", "  upgrades: tools 1, speed 3, garbage 1\n",
        "World_2: coins 0, level-up progress 0\n  upgrades: tools 2,",
        "World_3: nothing saved yet\n", "lv2 Build", "Settings: sound on",
        "Left the game: 2026-01-01 12:00:0", "save.db.bak1: good"}) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  }
}

TEST_F(SaveCommands, InfoOnADamagedOrMissingSaveFailsAndChangesNothing) {
  const fs::path save = PlayedSave("a");
  { SqliteSaveStore reopened(save); }  // a good backup beside it
  savetest::WriteFile(save, std::string(3000, '#'));
  // Taken after the damage, so the broken file must also stay as it is, neither repaired nor
  // replaced by its backup.
  const auto before = Files(save.parent_path());
  const Result damaged = Info(save);
  EXPECT_EQ(damaged.code, 1);
  EXPECT_NE(damaged.err.find(" cannot be read: "), std::string::npos) << damaged.err;
  // The backups are still listed when the save itself cannot be read.
  EXPECT_NE(damaged.out.find("save.db.bak1: good"), std::string::npos) << damaged.out;
  EXPECT_EQ(Files(save.parent_path()), before);
  EXPECT_EQ(Export(save).code, 1);
  EXPECT_EQ(Files(save.parent_path()), before);

  const Result missing = Info(SaveIn("none"));
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("there is no saved game at"), std::string::npos) << missing.err;
  // Asking about a missing save must not create its folder, though importing into one does.
  EXPECT_FALSE(fs::exists(SaveIn("none").parent_path()));
}

TEST_F(SaveCommands, ExportNeverWritesOverTheSaveItComesFrom) {
  const fs::path save = PlayedSave("a");
  const auto before = Files(save.parent_path());
  std::ostringstream out, err;
  // The extra "." makes the path differ as text while naming the same file, so comparing the two
  // strings would not be enough.
  EXPECT_EQ(
      cli::SaveExport(Options(save), (save.parent_path() / "." / "save.db").string(), out, err), 1);
  EXPECT_NE(err.str().find("is the save"), std::string::npos) << err.str();
  EXPECT_EQ(Files(save.parent_path()), before);
}

TEST_F(SaveCommands, OnTheCommandLineEachHasItsHelpAndAWrongCallIsExitTwo) {
  // Exit codes: 2 for a call that cannot be parsed, 0 for help, 1 for a command that ran and
  // failed.
  struct Call {
    std::vector<std::string> args;
    int code;
    const char* says;
  };
  // Nothing is played in this test, so this path has no save and the last call gets through the
  // parsing to fail with 1.
  const std::string save = SaveIn("a").string();
  const std::string data = testsupport::ShippedDataDir().string();
  for (const Call& c : std::vector<Call>{
           {{"save"}, 2, "A subcommand is required"},
           {{"save", "bogus"}, 2, "A subcommand is required"},
           {{"save", "import"}, 2, "IN is required"},
           {{"save", "import", "-", "-"}, 2, "was not expected"},
           {{"save", "import", "no such file"}, 2, "no such file"},
           {{"save", "info", "x"}, 2, "was not expected"},
           {{"save", "export", "a", "b"}, 2, "was not expected"},
           {{"save", "info", "--save", ""}, 2, "--save: needs a file path"},
           {{"save", "--help"}, 0, "info"},
           {{"save", "info", "--help"}, 0, "--save PATH"},
           {{"save", "export", "--help"}, 0, "OUT"},
           {{"save", "import", "--help"}, 0, "--data-dir DIR"},
           {{"save", "info", "--save", save, "--data-dir", data}, 1, "there is no saved game at"},
       }) {
    // Built anew for each call, so no option parsed in one round can reach the next.
    cli::CommandLine commandLine;
    cli::AddSaveCommands(commandLine);
    std::vector<std::string> args = c.args;
    // Main takes the program's name first, as in argv.
    args.insert(args.begin(), "tycoon");
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(commandLine.Main(args, in, out, err), c.code) << c.args.back() << "\n" << err.str();
    // Both streams are searched together, so the check does not depend on which one carries the
    // text.
    EXPECT_NE((out.str() + err.str()).find(c.says), std::string::npos) << c.says << "\n"
                                                                       << out.str() << err.str();
  }
}

}  // namespace
