// The tables the game ships: every table file reads back as its CSV source (through the tool's
// build and the game's own reader), and the loaded balance keeps the promises the game rules
// depend on. Needs the files the build wrote to TYCOON_DATA_DIR.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FolderResourceLoader.h"
#include "game/tables/DataController.h"
#include "game/tables/TableSchema.h"
#include "game/tables/TableTestSupport.h"
#include "tablecsv/TableCsv.h"

namespace {

namespace fs = std::filesystem;
using TableTool::TableCsv;
using TableTool::TableSchema;

class ShippedTablesTest : public tabletest::TableFixture {
 protected:
  void SetUp() override {
    data = tabletest::ShippedDataDir();
    if (data.empty()) GTEST_SKIP() << "TYCOON_DATA_DIR is not set (ctest sets it)";
    ASSERT_TRUE(fs::is_directory(data / "ExcelData"))
        << data / "ExcelData"
        << " is missing: build the tycoon_data target";
  }
  fs::path data;
};

TEST_F(ShippedTablesTest, EveryTableRoundTripsThroughBuildAndDump) {
  for (const TableSchema& schema : TableSchema::All()) {
    SCOPED_TRACE(std::string(schema.name));
    const std::string name(schema.name);
    const std::string csv = tabletest::ReadFile(data / "tables" / (name + ".csv"));
    ASSERT_FALSE(csv.empty()) << "no CSV source for " << name;
    TableCsv::Result built = TableCsv::Compile(schema, csv, name + ".csv");
    ASSERT_TRUE(built.ok()) << built.errors[0];

    const std::string shipped = tabletest::ReadFile(data / "ExcelData" / name);
    EXPECT_EQ(std::vector<std::uint8_t>(shipped.begin(), shipped.end()), built.bytes);

    auto rows = schema.readRows(std::make_shared<const std::vector<std::uint8_t>>(built.bytes));
    EXPECT_EQ(TableCsv::Format(schema, rows), csv);
  }
  EXPECT_TRUE(engine::Debug::Entries().empty());
}

TEST_F(ShippedTablesTest, TheBalanceCoversEveryLevelTheRulesReach) {
  engine::FolderResourceLoader folder(data);
  ResourcesManager::SetLoader(&folder);
  DataController& d = DataController::Instance();
  d.Init();
  ASSERT_TRUE(tabletest::LogLines(engine::LogKind::Error).empty());

  EXPECT_EQ(d.levelUpDatas.Count(), 30);  // level-ups 1 to 30
  for (const auto& [lv, r] : d.levelUpDatas) {
    EXPECT_GT(r.LvExperience, 0) << lv;
    EXPECT_GT(r.LvExpectedReward, 0) << lv;
    EXPECT_GE(r.LvRewardTimes, r.LvExpectedReward) << lv;  // the video pays at least as much
  }
  for (int lv = 1; lv <= 20; ++lv) {
    SCOPED_TRACE(lv);
    // Capacity is a fall chance in the park: it must stay a probability.
    EXPECT_GE(d.CapacityDataList[lv].Capacity, 0.0f);
    EXPECT_LT(d.CapacityDataList[lv].Capacity, 1.0f);
    EXPECT_GE(d.QueueDataList[lv].QueueCount, 1.0f);  // a wave always shows a visitor
    EXPECT_GT(d.TicketsDataList[lv].BasePrice, 0.0f);
    if (lv > 1) {
      EXPECT_GT(d.QueueDataList[lv].LvPice, d.QueueDataList[lv - 1].LvPice);
      EXPECT_GT(d.CapacityDataList[lv].LvPice, d.CapacityDataList[lv - 1].LvPice);
      EXPECT_GT(d.TicketsDataList[lv].LvPice, d.TicketsDataList[lv - 1].LvPice);
    }
  }
  for (int lv = 1; lv <= 5; ++lv) EXPECT_GT(d.OrnamentDataList[lv].LvPice, 0.0f);
  ASSERT_GE(d.OfflineRewardDataList.Count(), 2);
  EXPECT_EQ(d.OfflineRewardDataList[1].Timer, 60.0f);
  EXPECT_EQ(d.OfflineRewardDataList[d.OfflineRewardDataList.Count()].Timer, 86400.0f);
  for (int id = 2; id <= d.OfflineRewardDataList.Count(); ++id) {
    EXPECT_GT(d.OfflineRewardDataList[id].Timer, d.OfflineRewardDataList[id - 1].Timer);
  }
}

}  // namespace
