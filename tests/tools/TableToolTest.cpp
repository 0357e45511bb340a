// The table tool: what a CSV must look like (a table of bad sources and their messages), the
// bytes it writes, its command line and exit codes, and that a failed build writes nothing.
#include "tablecsv/TableToolCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/tables/TableSchema.h"
#include "game/tables/TableTestSupport.h"
#include "tablecsv/TableCsv.h"

namespace {

namespace fs = std::filesystem;
using TableTool::TableCsv;
using TableTool::TableSchema;
using TableTool::TableToolCommand;

// Turns a failed lookup into an exception that names the table, so a misspelt name in a test fails
// that test with a clear message instead of dereferencing a null pointer.
const TableSchema& Schema(const char* name) {
  const TableSchema* s = TableSchema::Find(name);
  if (s == nullptr) throw std::logic_error(std::string("no schema ") + name);
  return *s;
}

struct RunResult {
  int code;
  std::string out, err;
};

// Calls the tool inside the test process, with string streams in place of the console. The
// arguments start at the subcommand, without a program name, so an empty list stands for a call
// with no arguments.
RunResult RunTool(std::vector<std::string> args) {
  std::ostringstream out, err;
  int code = TableToolCommand::Run(args, out, err);
  return {code, out.str(), err.str()};
}

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class TableToolTest : public tabletest::TableFixture {};

// Each case compares the first message whole, so its wording and its position are both fixed here.
// Lines and columns count from 1, and a cell's column is that of its first character that is not a
// blank: in "1, many ,1" the word starts at column 4, not 3. When something is missing at the end
// of a line, the column is the one just past the text, as in "1,1" with too few cells, which gives
// 4.
TEST_F(TableToolTest, BadSourcesAreRefusedWithFileLineAndColumn) {
  struct Case {
    const char* name;
    const char* table;
    std::string csv;
    std::string error;  // the first message, whole
  };
  const std::string q = "LevelUpQueueModel_Queue";
  const std::string head = "Lv,QueueCount,LvPice\n";
  const std::vector<Case> cases = {
      {"empty file", "LevelUpQueueModel_Queue", "",
       "q.csv:1:1: empty file, expected the header Lv,QueueCount,LvPice"},
      {"wrong field", "LevelUpQueueModel_Queue", "Lv,Queue,LvPice\n1,1,1\n",
       "q.csv:1:4: header cell \"Queue\" should be QueueCount; the header must be "
       "Lv,QueueCount,LvPice"},
      {"fields swapped", "LevelUpQueueModel_Queue", "Lv,LvPice,QueueCount\n1,1,1\n",
       "q.csv:1:4: header cell \"LvPice\" should be QueueCount; the header must be "
       "Lv,QueueCount,LvPice"},
      {"field missing", "LevelUpQueueModel_Queue", "Lv,QueueCount\n1,1\n",
       "q.csv:1:14: header ends before field LvPice; the header must be Lv,QueueCount,LvPice"},
      {"extra field", "LevelUpQueueModel_Queue", "Lv,QueueCount,LvPice,Note\n",
       "q.csv:1:22: header has an extra cell \"Note\"; the header must be Lv,QueueCount,LvPice"},
      {"float key", "LevelUpQueueModel_Queue", head + "1.5,1,1\n",
       "q.csv:2:1: Lv (int): \"1.5\" is not an int"},
      {"word for a float", "LevelUpQueueModel_Queue", head + "1, many ,1\n",
       "q.csv:2:4: QueueCount (float): \"many\" is not a float"},
      {"empty cell", "LevelUpQueueModel_Queue", head + "1,,1\n",
       "q.csv:2:3: QueueCount (float): empty cell, expected a float"},
      {"int too big", "LevelUpQueueModel_Queue", head + "3000000000,1,1\n",
       "q.csv:2:1: Lv (int): \"3000000000\" does not fit a 32-bit int"},
      {"float too big", "LevelUpQueueModel_Queue", head + "1,1e39,1\n",
       "q.csv:2:3: QueueCount (float): \"1e39\" does not fit a float"},
      {"infinity", "LevelUpQueueModel_Queue", head + "1,1,inf\n",
       "q.csv:2:5: LvPice (float): \"inf\" is not a finite float"},
      {"not a number", "LevelUpQueueModel_Queue", head + "1,nan,1\n",
       "q.csv:2:3: QueueCount (float): \"nan\" is not a finite float"},
      {"too many cells", "LevelUpQueueModel_Queue", head + "1,1,1,1\n",
       "q.csv:2:7: expected 3 cells (Lv,QueueCount,LvPice), found 4"},
      {"too few cells", "LevelUpQueueModel_Queue", head + "1,1\n",
       "q.csv:2:4: expected 3 cells (Lv,QueueCount,LvPice), found 2"},
      {"duplicate key", "LevelUpQueueModel_Queue", head + "1,1,1\n2,1,1\n 1,1,1\n",
       "q.csv:4:2: duplicate key Lv 1, first on line 2"},
      {"gap", "LevelUpQueueModel_Queue", head + "1,1,1\n2,1,1\n5,1,1\n",
       "q.csv:4:1: missing key Lv 3 to 4 before 5; keys must run 1, 2, 3 ... without gaps"},
      {"not starting at 1", "LevelUpQueueModel_Queue", head + "2,1,1\n",
       "q.csv:2:1: missing key Lv 1 before 2; keys must run 1, 2, 3 ... without gaps"},
      {"largest key", "LevelUpQueueModel_Queue", head + "1,1,1\n2147483647,1,1\n",
       "q.csv:3:1: missing key Lv 2 to 2147483646 before 2147483647; keys must run 1, 2, 3 ... "
       "without gaps"},
      {"key 0", "LevelUpQueueModel_Queue", head + "0,1,1\n1,1,1\n",
       "q.csv:2:1: key Lv 0 is below 1; keys run 1, 2, 3 ..."},
      {"no rows", "LevelUpQueueModel_Queue", head,
       "q.csv:2:1: the table has no rows; it needs keys Lv 1, 2, 3 ..."},
      {"offline key is Id", "LevelOfflineRewardModel_OfflineReward",
       "Id,Timer,OfflineBaseReward,OfflineReward\n2,60,1,3\n",
       "q.csv:2:1: missing key Id 1 before 2; keys must run 1, 2, 3 ... without gaps"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableCsv::Result r = TableCsv::Compile(Schema(c.table), c.csv, "q.csv");
    // Must stop the test on failure, because the next line reads the first error.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.errors[0], c.error);
    // A refused source must leave no partly built table behind in the result.
    EXPECT_TRUE(r.bytes.empty());
  }
}

// Row 1 has two bad cells and rows 2 to 39 have one each, 40 in all. The test therefore holds only
// while kMaxErrorsPerFile is below 40; raising the limit that far needs more rows here.
TEST_F(TableToolTest, EveryBadCellOfAFileIsReportedUpToALimit) {
  std::string csv = "Lv,QueueCount,LvPice\n1,x,y\n";
  for (int i = 2; i < 40; ++i) csv += std::to_string(i) + ",z,1\n";
  TableCsv::Result r = TableCsv::Compile(Schema("LevelUpQueueModel_Queue"), csv, "q.csv");
  EXPECT_EQ(r.errors[0], "q.csv:2:3: QueueCount (float): \"x\" is not a float");
  EXPECT_EQ(r.errors[1], "q.csv:2:5: LvPice (float): \"y\" is not a float");
  // The extra entry is the closing notice that the list was cut short. It comes on top of the
  // limit and carries no line or column.
  ASSERT_EQ(r.errors.size(), TableCsv::kMaxErrorsPerFile + 1);
  EXPECT_EQ(r.errors.back(), "q.csv: too many errors, the rest are not listed");
}

TEST_F(TableToolTest, ASourceBecomesTheBigEndianTableFile) {
  // A spreadsheet's export: a byte order mark, CRLF line ends, blanks, a blank line, rows in
  // any order.
  const std::string csv =
      "\xEF\xBB\xBFLv,LvExpectedReward,LvRewardTimes,LvExperience\r\n"
      "2, 11 ,33,-1\r\n"
      "\r\n"
      "1,10,30,256";
  TableCsv::Result r = TableCsv::Compile(Schema("LevelUpModel_LevelUp"), csv, "l.csv");
  ASSERT_TRUE(r.ok()) << r.errors[0];
  // The rows are given in source order, key 2 before key 1, since the compiler accepts any order
  // and does not sort. The values -1 and 256 would show a lost sign or swapped bytes.
  const std::vector<std::uint8_t> expected =
      tabletest::LevelUpFile({{2, 11, 33, -1}, {1, 10, 30, 256}});
  EXPECT_EQ(r.bytes, expected);
  // A four-byte row count, then two rows of 18 bytes: a two-byte size and four ints of four bytes,
  // so 4 + 2 * 18 = 40.
  EXPECT_EQ(r.bytes.size(), 40u);

  TableCsv::Result f = TableCsv::Compile(Schema("LevelUpQueueModel_Queue"),
                                         "Lv,QueueCount,LvPice\n1,1,2.5\n", "q.csv");
  // Spelled out by hand so that the layout is checked without a helper: row count 1, then the row
  // size 14, which includes its own two bytes (2 + 3 * 4), then Lv 1, 1.0f as 3F800000 and 2.5f as
  // 40200000, high byte first.
  EXPECT_EQ(f.bytes, (std::vector<std::uint8_t>{0, 0, 0, 1, 0, 14, 0, 0, 0, 1, 0x3F, 0x80, 0, 0,
                                                0x40, 0x20, 0, 0}));
}

TEST_F(TableToolTest, FloatsAreWrittenSoTheyReadBackTheSame) {
  // The values cover fractions with no exact binary form, a very small number, one close to the
  // largest float and negative zero. 16777217 is 2^24 + 1, which a float cannot hold, so the value
  // tested is really 16777216.
  for (float f : {0.1f, 1.0f / 3, 12.5f, 1e-7f, 3.4e38f, -0.0f, 16777217.0f, 99.6f}) {
    const std::string text = TableCsv::FormatValue(f);
    TableCsv::Result r = TableCsv::Compile(Schema("LevelUpQueueModel_Queue"),
                                           "Lv,QueueCount,LvPice\n1," + text + ",0\n", "q.csv");
    ASSERT_TRUE(r.ok()) << text;
    auto rows = Schema("LevelUpQueueModel_Queue")
                    .readRows(std::make_shared<const std::vector<std::uint8_t>>(r.bytes));
    ASSERT_EQ(rows.size(), 1u);
    // Compares bits because -0.0f == 0.0f is true, and a plain comparison would miss a lost sign.
    // Index 1 is QueueCount, the column the text was put into.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(rows[0][1])),
              std::bit_cast<std::uint32_t>(f))
        << text;
  }
  // The text must also stay short enough to read in a CSV: no trailing decimals, and 0.05 rather
  // than the longer digits of the nearest float.
  EXPECT_EQ(TableCsv::FormatValue(1500.0f), "1500");
  EXPECT_EQ(TableCsv::FormatValue(0.05f), "0.05");
}

TEST_F(TableToolTest, BadArgumentsExitWithTwoAndTheUsage) {
  // Covers no command, an unknown command, too few and too many paths, a missing schema option, an
  // option without its value, a missing file, an unknown table and an unknown option.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"build", "only-one"},
      {"build", "a", "b", "c"},
      {"dump", "file"},
      {"dump", "--schema"},
      {"dump", "--schema", "LevelUpModel_LevelUp"},
      {"dump", "--schema", "NoSuchTable", "file"},
      {"dump", "--verbose", "--schema", "LevelUpModel_LevelUp", "file"},
  };
  for (const auto& args : cases) {
    // The empty case has no first argument to show, so it is tested before args[0] is read.
    SCOPED_TRACE(args.empty() ? "(none)" : args[0] + " ... (" + std::to_string(args.size()) + ")");
    RunResult r = RunTool(args);
    EXPECT_EQ(r.code, TableToolCommand::kBadArguments);
    EXPECT_NE(r.err.find("usage:"), std::string::npos);
    // Usage after a mistake goes to the error stream only, so redirected output never receives it.
    EXPECT_TRUE(r.out.empty());
  }
  EXPECT_NE(RunTool({"dump", "--schema", "Nope", "f"}).err.find("no table is called \"Nope\""),
            std::string::npos);
  // Help that was asked for is a success and goes to the normal output, unlike the usage text
  // printed after a bad call.
  RunResult help = RunTool({"--help"});
  EXPECT_EQ(help.code, TableToolCommand::kOk);
  EXPECT_NE(help.out.find("tycoon-tables build SRC_DIR OUT_DIR"), std::string::npos);
}

TEST_F(TableToolTest, BuildWritesEveryTableOrNothing) {
  tabletest::TempDir dir;
  const fs::path src = dir.path() / "src", out = dir.path() / "out";
  dir.Write("src/LevelUpQueueModel_Queue.csv", "Lv,QueueCount,LvPice\n1,1,7\n2,2,8\n");
  dir.Write("src/README.md", "not a table");  // only .csv files are sources

  RunResult good = RunTool({"build", src.string(), out.string()});
  ASSERT_EQ(good.code, TableToolCommand::kOk) << good.err;
  // Kept as the reference for the failed build below, which must leave this file byte for byte the
  // same.
  const std::string built = tabletest::ReadFile(out / "LevelUpQueueModel_Queue");
  EXPECT_EQ(built.size(), 4u + 2 * 14);
  // A table without a source only earns a warning; the build still succeeds with the tables it
  // has.
  EXPECT_NE(good.err.find("warning: no LevelUpModel_LevelUp.csv"), std::string::npos);

  // One bad source: the build fails and the table written before stays as it was.
  dir.Write("src/LevelUpQueueModel_Queue.csv", "Lv,QueueCount,LvPice\n1,1,7\n2,2,8\n3,3,9\n");
  dir.Write("src/LevelUpTicketsModel_Tickets.csv", "Lv,BasePricex,LvPice\n1,2,oops\n");
  RunResult bad = RunTool({"build", src.string(), out.string()});
  EXPECT_EQ(bad.code, TableToolCommand::kBadInput);
  EXPECT_NE(bad.err.find((src / "LevelUpTicketsModel_Tickets.csv").string() +
                         ":2:5: LvPice (float): \"oops\" is not a float"),
            std::string::npos)
      << bad.err;
  EXPECT_NE(bad.err.find("build failed, nothing written"), std::string::npos);
  // The queue source gained a valid third row before this build, so writing it would have given 4
  // + 3 * 14 = 46 bytes instead of 32. Equal bytes show that one bad source also holds back the
  // good ones.
  EXPECT_EQ(tabletest::ReadFile(out / "LevelUpQueueModel_Queue"), built);
  EXPECT_FALSE(fs::exists(out / "LevelUpTicketsModel_Tickets"));
  std::vector<fs::path> left;
  for (const auto& e : fs::directory_iterator(out)) left.push_back(e.path().filename());
  // Comparing the whole listing is independent of directory order only because a single file is
  // expected.
  EXPECT_EQ(left, std::vector<fs::path>{"LevelUpQueueModel_Queue"});  // no temporary files

  // A CSV that names no table is refused too.
  fs::remove(src / "LevelUpTicketsModel_Tickets.csv");
  // The remaining queue source is valid, so the unknown table name is the only reason for this
  // build to fail.
  dir.Write("src/LevelUpQueue.csv", "Lv\n1\n");
  RunResult unknown = RunTool({"build", src.string(), out.string()});
  EXPECT_EQ(unknown.code, TableToolCommand::kBadInput);
  EXPECT_NE(unknown.err.find("LevelUpQueue.csv:1:1: no table is called \"LevelUpQueue\""),
            std::string::npos)
      << unknown.err;

  // The number of arguments is right here, so a missing source folder counts as bad input, not as
  // a bad call.
  EXPECT_EQ(RunTool({"build", (dir.path() / "nowhere").string(), out.string()}).code,
            TableToolCommand::kBadInput);
}

TEST_F(TableToolTest, DumpPrintsWhatTheGameReadsThenTheReadersErrors) {
  tabletest::TempDir dir;
  auto file = tabletest::LevelUpFile({{1, 10, 30, 100}, {2, 11, 33, 110}});
  // The row count is big-endian in the first four bytes, so index 3 is its lowest byte.
  file[3] = 3;  // counts a third row that is not there
  dir.Write("LevelUp", std::string(file.begin(), file.end()));

  RunResult r =
      RunTool({"dump", "--schema", "LevelUpModel_LevelUp", (dir.path() / "LevelUp").string()});
  EXPECT_EQ(r.code, TableToolCommand::kBadInput);
  // The two complete rows are still printed although the run fails. The reader gives up at byte
  // 40, the end of the file, where the third row would start.
  EXPECT_EQ(r.out, "Lv,LvExpectedReward,LvRewardTimes,LvExperience\n1,10,30,100\n2,11,33,110\n");
  EXPECT_EQ(r.err, (dir.path() / "LevelUp").string() +
                       ": error: table data read past its end: byte 40 asked of 40\n");

  file[3] = 2;
  dir.Write("LevelUp", std::string(file.begin(), file.end()));
  // Also covers the --schema=NAME spelling; the run above passes the name as a separate argument.
  RunResult ok =
      RunTool({"dump", "--schema=LevelUpModel_LevelUp", (dir.path() / "LevelUp").string()});
  EXPECT_EQ(ok.code, TableToolCommand::kOk);
  EXPECT_TRUE(ok.err.empty());

  RunResult missing =
      RunTool({"dump", "--schema", "LevelUpModel_LevelUp", (dir.path() / "none").string()});
  EXPECT_EQ(missing.code, TableToolCommand::kBadInput);
  EXPECT_NE(missing.err.find("cannot read: no such file"), std::string::npos);
}

}  // namespace
