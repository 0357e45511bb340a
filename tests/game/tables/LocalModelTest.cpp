// Loading a table: the failure rules of the reader (a missing, empty, short or damaged file
// keeps what was read and logs one error line), keys and duplicates, and the shared manager.
#include "game/tables/LocalModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/tables/LocalModelManager.h"
#include "game/tables/TableClasses.h"
#include "game/tables/TableTestSupport.h"

namespace {

using tabletest::Bytes;
using tabletest::LevelUpFile;
using TableTool::LevelUpModel_LevelUpModel;

// The path is the ExcelData/ folder plus the table's file name; the loader is keyed by this whole
// string.
const std::string kLevelUpPath = "ExcelData/LevelUpModel_LevelUp";

// A row with a text field, which none of the game's tables has, for the text failure rules.
class TextRow : public TableTool::LocalBean {
 public:
  std::int32_t key = 0;
  std::string text;

 protected:
  // Fields must be read in file order, key before text. The two-byte row length in front of them
  // is not read here.
  bool ReadImpl() override {
    key = readInt();
    text = readLocalString();
    return true;
  }
};

class TextModel : public TableTool::LocalModel<TextRow, std::int32_t> {
 public:
  // Loading happens in the most derived constructor because a virtual call made from a base
  // constructor would not reach the overrides below.
  TextModel() { Load(); }
  std::string Filename() const override { return "TextRows"; }
  std::int32_t GetBeanKey(const TextRow& row) const override { return row.key; }
};

class LocalModelTest : public tabletest::TableFixture {};

TEST_F(LocalModelTest, DamagedFilesKeepTheCompleteRowsAndLogOneErrorLine) {
  struct Case {
    const char* name;
    std::optional<std::vector<std::uint8_t>> file;  // nothing: no resource at the path
    std::size_t rows;
    std::size_t errorLines;
    // Looked for as a part of the first error line, and only when errorLines is above zero.
    std::string errorHas;
  };
  auto twoRowsCounted = [](std::int32_t count) {
    auto f = LevelUpFile({{1, 10, 30, 100}, {2, 11, 33, 110}});
    // The count is big-endian, so byte 3 is its lowest byte. Only the stated count changes; the
    // bytes of both rows stay.
    f[3] = static_cast<std::uint8_t>(count);
    return f;
  };
  auto cutAt = [](std::vector<std::uint8_t> f, std::size_t size) {
    f.resize(size);
    return f;
  };
  // A level-up row takes 18 bytes after the 4-byte count. The cut at 4 + 18 + 10 = 32 leaves the
  // second row its length, level and reward but not its last two values, so only the first row is
  // kept.
  const std::vector<Case> cases = {
      {"no table file", std::nullopt, 0, 1, "no table file at " + kLevelUpPath},
      {"no bytes at all", std::vector<std::uint8_t>{}, 0, 0, ""},
      {"four zero bytes", std::vector<std::uint8_t>{0, 0, 0, 0}, 0, 0, ""},
      {"negative count", Bytes().i32(-3).i16(18).i32(1).i32(1).i32(1).i32(1).v, 0, 0, ""},
      {"count cut short", std::vector<std::uint8_t>{0, 0}, 0, 1, "row count"},
      {"count 3, two rows", twoRowsCounted(3), 2, 1, "past its end"},
      {"second row cut", cutAt(twoRowsCounted(2), 4 + 18 + 10), 1, 1, "past its end"},
      {"bytes after the last counted row", twoRowsCounted(1), 1, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case uses the same path, so the fixture's setup is repeated to keep one case's cached
    // resource and log out of the next.
    engine::StaticRegistry::ResetAll();
    engine::Debug::Clear();
    ResourcesManager::SetLoader(&loader);
    loader.resources.clear();
    // An empty optional leaves the path unknown to the loader, while an empty vector gives an
    // asset with no bytes; only the first logs an error.
    if (c.file) loader.SetBytes(kLevelUpPath, *c.file);

    LevelUpModel_LevelUpModel model;
    EXPECT_EQ(model.GetAllBeans().size(), c.rows);
    const auto errors = tabletest::LogLines(engine::LogKind::Error);
    // Counts entries of every kind, so together with the check on errors it also rules out extra
    // warnings or messages.
    EXPECT_EQ(engine::Debug::Entries().size(), c.errorLines)
        << (engine::Debug::Entries().empty() ? "" : engine::Debug::Entries()[0].text);
    // Must stop the test on a mismatch, because errors[0] is read next.
    ASSERT_EQ(errors.size(), c.errorLines);
    if (c.errorLines > 0) {
      EXPECT_NE(errors[0].find(c.errorHas), std::string::npos) << errors[0];
    }
    // Whatever was read completely can be looked up.
    for (std::size_t i = 0; i < c.rows; ++i) {
      // The rows are keyed 1, 2 in file order, so the first c.rows keys are the ones that
      // survived.
      EXPECT_NE(model.GetBeanById(static_cast<std::int32_t>(i + 1)), nullptr);
    }
  }
}

// A text's length prefix counts its own two bytes: "one" is stored with 5 and an empty text with
// 2. The row lengths are written as 0 here, and the rows still load.
TEST_F(LocalModelTest, TextLengthsBelowTwoEndTheReadWhileBadUtf8DoesNot) {
  Bytes file;
  file.i32(4);
  file.i16(0).i32(1).text("one");
  file.i16(0).i32(2).text("");
  // 0xC3 opens a two-byte sequence, but 0x28 is a plain "(" and cannot continue it. The length 4
  // is right, so the next row still starts in the proper place.
  file.i16(0).i32(3).i16(4).raw({0xC3, 0x28});  // invalid UTF-8
  // A length of 1 is less than the prefix itself. The row is dropped although its key 4 was
  // already read.
  file.i16(0).i32(4).i16(1).raw({'x'});         // length 1
  loader.SetBytes("ExcelData/TextRows", file);

  TextModel model;
  ASSERT_EQ(model.GetAllBeans().size(), 3u);
  EXPECT_EQ(model.GetBeanById(1)->text, "one");
  EXPECT_EQ(model.GetBeanById(2)->text, "");
  // The bad byte becomes U+FFFD, three bytes in UTF-8, and the "(" after it is kept.
  EXPECT_EQ(model.GetBeanById(3)->text, "\xEF\xBF\xBD(");
  EXPECT_EQ(model.GetBeanById(4), nullptr);
  EXPECT_EQ(tabletest::LogLines(engine::LogKind::Error).size(), 1u);
}

TEST_F(LocalModelTest, RowsAreFoundByKeyAndTheLaterOfTwoEqualKeysWins) {
  loader.SetBytes(kLevelUpPath, LevelUpFile({{2, 20, 0, 0}, {1, 10, 0, 0}, {2, 99, 0, 0}}));
  LevelUpModel_LevelUpModel model;
  EXPECT_EQ(model.FullPath(), kLevelUpPath);
  // The list keeps both rows with key 2; only the lookup by key prefers the later one.
  EXPECT_EQ(model.GetAllBeans().size(), 3u);
  EXPECT_EQ(model.GetBeanById(1)->LvExpectedReward(), 10);
  EXPECT_EQ(model.GetBeanById(2)->LvExpectedReward(), 99);
  EXPECT_EQ(model.GetBeanById(3), nullptr);
  EXPECT_EQ(model.GetAllBeans()[0]->raws, model.GetAllBeans()[2]->raws);  // one shared array
}

TEST_F(LocalModelTest, TheOfflineRewardIsFoundByItsIdNotItsPlace) {
  // Id 2 comes first, so a lookup by place would return 600 instead of 60 for id 1.
  loader.SetBytes("ExcelData/LevelOfflineRewardModel_OfflineReward",
                  tabletest::KeyFloatsFile({{2, 600, 50, 150}, {1, 60, 5, 15}}));
  TableTool::LevelOfflineRewardModel_OfflineRewardModel model;
  ASSERT_NE(model.GetBeanById(1), nullptr);
  EXPECT_EQ(model.GetBeanById(1)->Timer(), 60.0f);
  EXPECT_EQ(model.GetBeanById(2)->OfflineReward(), 150.0f);
}

TEST_F(LocalModelTest, TwoLevelUpRowsMakeAFortyByteFile) {
  auto file = LevelUpFile({{1, 10, 30, 100}, {2, 11, 33, 110}});
  // 4 bytes of count plus two rows of 2 + 4 * 4 = 18 bytes.
  EXPECT_EQ(file.size(), 40u);
  loader.SetBytes(kLevelUpPath, file);
  LevelUpModel_LevelUpModel model;
  ASSERT_EQ(model.GetAllBeans().size(), 2u);
  const auto& row = *model.GetAllBeans()[1];
  EXPECT_EQ(row.getLength(), 18);
  EXPECT_EQ(row.Lv(), 2);
  EXPECT_EQ(row.LvExpectedReward(), 11);
  EXPECT_EQ(row.LvRewardTimes(), 33);
  EXPECT_EQ(row.LvExperience(), 110);
  // The position counts from the start of the file, not of the row: 4 + 18 + 18 = 40 after the
  // second row.
  EXPECT_EQ(row.position, 40);
}

TEST_F(LocalModelTest, TheManagerReadsEachTableOnceOnFirstUse) {
  loader.SetBytes(kLevelUpPath, LevelUpFile({{1, 10, 30, 100}}));
  auto& manager = TableTool::LocalModelManager::Instance();
  // Obtaining the manager alone requests no file.
  EXPECT_TRUE(loader.asked.empty());
  auto& first = manager.LevelUpModel_LevelUp();
  auto& again = TableTool::LocalModelManager::Instance().LevelUpModel_LevelUp();
  EXPECT_EQ(&first, &again);
  // Comparing the whole request list shows that the second access asked for nothing and that no
  // other table was loaded along with this one.
  EXPECT_EQ(loader.asked, std::vector<std::string>{kLevelUpPath});
  EXPECT_EQ(first.GetAllBeans().size(), 1u);
}

}  // namespace
