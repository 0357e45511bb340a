// Start-up loading of the level records: the loop ranges (the level-up loop stops one short),
// row order, gaps and repeats, missing files, the conversions and the log line.
#include "game/tables/DataController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/tables/TableTestSupport.h"

namespace {

using tabletest::KeyFloatsFile;
using tabletest::LevelUpFile;

// Rows with keys 1 to n and no gaps, in the integer layout of the level-up table. Row 3 is {3, 30,
// 90, 300}, so a value found in a record tells which row and column it came from.
std::vector<std::vector<std::int32_t>> LevelUpRows(int n) {
  std::vector<std::vector<std::int32_t>> rows;
  for (int lv = 1; lv <= n; ++lv) rows.push_back({lv, 10 * lv, 30 * lv, 100 * lv});
  return rows;
}

// The same for the float tables. The count in fields includes the key, so Rows(20, 3) gives a key
// and two values. Value f of row lv is lv + 0.25 * f: row 3 is {3, 3.25, 3.5}. Quarters are exact
// in a float, which lets the tests compare with EXPECT_EQ.
std::vector<std::vector<float>> Rows(int n, int fields) {
  std::vector<std::vector<float>> rows;
  for (int lv = 1; lv <= n; ++lv) {
    std::vector<float> r{static_cast<float>(lv)};
    for (int f = 1; f < fields; ++f) r.push_back(lv + 0.25f * f);
    rows.push_back(r);
  }
  return rows;
}

class DataControllerTest : public tabletest::TableFixture {
 protected:
  // Every loaded table present and gap-free; a test then replaces the one it is about.
  DataControllerTest() {
    // One row more than the 30 records the first test expects, because the level-up loop leaves
    // out the last row.
    Set("LevelUpModel_LevelUp", LevelUpFile(LevelUpRows(31)));
    Set("LevelUpQueueModel_Queue", KeyFloatsFile(Rows(20, 3)));
    Set("LevelUpCapacityModel_Capacity", KeyFloatsFile(Rows(20, 3)));
    Set("LevelUpTicketsModel_Tickets", KeyFloatsFile(Rows(20, 3)));
    Set("LeevelOrnamentUpgrades_Ornament", KeyFloatsFile(Rows(5, 4)));
    Set("LeevelStreetlampUpgrades_Decoration", KeyFloatsFile(Rows(5, 4)));
    Set("LevelOfflineRewardModel_OfflineReward", KeyFloatsFile(Rows(3, 4)));
  }
  // Has to run before Init, which is when the tables are read; the maps are empty until then.
  void Set(const std::string& table, std::vector<std::uint8_t> bytes) {
    loader.SetBytes("ExcelData/" + table, std::move(bytes));
  }
  DataController& data() { return DataController::Instance(); }
};

// The expected counts follow from the rows set in the constructor: 31 level-up rows give 30
// records, while the other tables give as many records as they have rows.
TEST_F(DataControllerTest, EachTableGivesOneRecordPerKeyButLevelUpStopsOneShort) {
  EXPECT_TRUE(data().levelUpDatas.empty());  // nothing before Init
  data().Init();
  EXPECT_EQ(data().levelUpDatas.Count(), 30);
  EXPECT_TRUE(data().levelUpDatas.contains(30));
  EXPECT_FALSE(data().levelUpDatas.contains(31));
  EXPECT_EQ(data().QueueDataList.Count(), 20);
  EXPECT_EQ(data().CapacityDataList.Count(), 20);
  EXPECT_EQ(data().TicketsDataList.Count(), 20);
  EXPECT_EQ(data().OrnamentDataList.Count(), 5);
  EXPECT_EQ(data().StreetlampDataList.Count(), 5);
  EXPECT_EQ(data().OfflineRewardDataList.Count(), 3);
  // The whole line is compared, colour tags and "Log line:999" included, so any change to the
  // wording fails here.
  EXPECT_EQ(tabletest::LogLines(engine::LogKind::Log),
            std::vector<std::string>{"<color=#FFFF00>[TARWIN][LevelAchievementController][Log "
                                     "line:999] Loading data completed....</color>"});
}

TEST_F(DataControllerTest, RecordsCopyTheirRowsFieldForField) {
  // The second row is there so that the first gets loaded: with a single row, a loop that stops
  // one short would load nothing. The large values still fit a signed 32-bit integer, whose
  // maximum is 2147483647.
  Set("LevelUpModel_LevelUp", LevelUpFile({{1, 2000000000, 2100000000, 7}, {2, 0, 0, 0}}));
  Set("LevelUpTicketsModel_Tickets", KeyFloatsFile({{1, 1.5f, 40}}));
  Set("LevelOfflineRewardModel_OfflineReward", KeyFloatsFile({{1, 60, 30, 90}}));
  data().Init();

  const LevelUpData& lu = data().levelUpDatas[1];
  EXPECT_EQ(lu.LV, 1);
  EXPECT_EQ(lu.LvExpectedReward, 2000000000);
  EXPECT_EQ(lu.LvRewardTimes, 2100000000);
  EXPECT_EQ(lu.LvExperience, 7);
  EXPECT_EQ(data().TicketsDataList[1].BasePrice, 1.5f);  // from BasePricex
  EXPECT_EQ(data().TicketsDataList[1].LvPice, 40.0f);
  // These tables keep the constructor's rows, so the value names the column: 3.25 is row 3, first
  // value after the key, and 2.75 below is row 2, third value after the key.
  EXPECT_EQ(data().QueueDataList[3].QueueCount, 3.25f);
  EXPECT_EQ(data().OrnamentDataList[2].LvPSIncomePrice, 2.75f);
  EXPECT_EQ(data().OfflineRewardDataList[1].Timer, 60.0f);
  EXPECT_EQ(data().OfflineRewardDataList[1].OfflineReward, 90.0f);
}

// Records are found by their key, not by their place in the file: the row with key 3 comes first
// here and still ends up under 3.
TEST_F(DataControllerTest, RowOrderInTheFileDoesNotMatter) {
  Set("LevelUpQueueModel_Queue", KeyFloatsFile({{3, 3, 30}, {1, 1, 10}, {2, 2, 20}}));
  data().Init();
  ASSERT_EQ(data().QueueDataList.Count(), 3);
  for (int lv = 1; lv <= 3; ++lv) {
    EXPECT_EQ(data().QueueDataList[lv].Lv, lv);
    EXPECT_EQ(data().QueueDataList[lv].LvPice, 10.0f * lv);
  }
}

// The keys asked for run from 1 to the number of rows. Keys 1, 2, 4 are three rows, so key 3 is
// asked for and missing; two rows that both have key 1 leave key 2 missing. In the level-up table
// three rows mean keys 1 and 2, so its gap has to be at 2 to be noticed.
TEST_F(DataControllerTest, AKeyMissingInsideTheRangeEndsTheStartUp) {
  struct Case {
    const char* name;
    std::string table;
    std::vector<std::uint8_t> file;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"gap", "LevelUpCapacityModel_Capacity", KeyFloatsFile({{1, 0, 0}, {2, 0, 0}, {4, 0, 0}}),
       "LevelUpCapacityModel_Capacity has no row with Lv 3"},
      {"repeat", "LevelOfflineRewardModel_OfflineReward",
       KeyFloatsFile({{1, 0, 0, 0}, {1, 0, 0, 0}}),
       "LevelOfflineRewardModel_OfflineReward has no row with Id 2"},
      {"level-up gap", "LevelUpModel_LevelUp",
       LevelUpFile({{1, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}}),
       "LevelUpModel_LevelUp has no row with Lv 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case needs a start-up of its own. Resetting the statics drops what the previous case
    // loaded, after which the loader is set again, and clearing the log keeps the check for a
    // missing "completed" line to this case.
    engine::StaticRegistry::ResetAll();
    engine::Debug::Clear();
    ResourcesManager::SetLoader(&loader);
    // Kept so that the good table can be put back at the end of the pass; otherwise the next case
    // could fail on this table instead of its own.
    const auto kept = loader.resources["ExcelData/" + c.table];
    Set(c.table, c.file);
    try {
      DataController::Instance().Init();
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
      // A substring search, so the message may carry more text around the expected part.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_TRUE(tabletest::LogLines(engine::LogKind::Log).empty());  // never "completed"
    loader.resources["ExcelData/" + c.table] = kept;
  }
}

// A missing file is milder than a missing key: it logs one error and leaves that map empty, and
// Init still reaches its closing log line.
TEST_F(DataControllerTest, AMissingTableLeavesItsMapEmptyAndTheRestLoads) {
  loader.resources.erase("ExcelData/LeevelStreetlampUpgrades_Decoration");
  data().Init();
  EXPECT_TRUE(data().StreetlampDataList.empty());
  EXPECT_EQ(data().QueueDataList.Count(), 20);
  EXPECT_EQ(
      tabletest::LogLines(engine::LogKind::Error),
      std::vector<std::string>{"no table file at ExcelData/LeevelStreetlampUpgrades_Decoration"});
  EXPECT_EQ(tabletest::LogLines(engine::LogKind::Log).size(), 1u);
}

// Key 21 is one past the 20 queue rows. The index operator throws and names the record type and
// the key, while find returns null for a caller that can cope with a missing record.
TEST_F(DataControllerTest, ALookupOutsideTheTableSaysWhatIsMissing) {
  data().Init();
  try {
    (void)data().QueueDataList[21];
    ADD_FAILURE() << "no failure";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "no QueueData record for 21");
  }
  EXPECT_EQ(data().QueueDataList.find(21), nullptr);
}

}  // namespace
