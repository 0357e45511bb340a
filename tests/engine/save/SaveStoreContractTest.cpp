// The behaviour every SaveStore has, checked on both the in-memory and the SQLite store:
// defaults, read-your-writes, types, Dump.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "SaveTestFiles.h"
#include "engine/core/SaveStore.h"
#include "engine/save/MemorySaveStore.h"
#include "engine/save/SqliteSaveStore.h"

namespace {

using engine::SaveStore;
using engine::SaveType;

// Runs one set of tests against two stores. A StoreKind pairs a name with a factory; the fixture
// calls the factory anew for each test, and the test bodies then use just the SaveStore interface.
// Another store comes under the same rules by getting an entry in the instantiation near the end.
// The last test stands apart and needs no store.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<SaveStore>(const savetest::TempDir&)> make;
};
void PrintTo(const StoreKind& c, std::ostream* os) {
  *os << c.name;
}

class SaveStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  savetest::TempDir dir_;
  // Must stay below dir_: members are built in order and destroyed in reverse, so the folder
  // exists before the store opens its file and is removed after the store has closed.
  std::unique_ptr<SaveStore> store_ = GetParam().make(dir_);
};

TEST_P(SaveStoreContract, AbsentKeysReadTheirDefault) {
  EXPECT_EQ(store_->GetInt("CurrentLv", 1), 1);
  EXPECT_EQ(store_->GetFloat("currentCoins_World_1", 2.5f), 2.5f);
  EXPECT_EQ(store_->GetString("SecenesType", "World_1"), "World_1");
  // Reading with a default must not create the key.
  EXPECT_TRUE(store_->Dump().empty());
}

TEST_P(SaveStoreContract, ReadsSeeTheLastWriteAtOnce) {
  store_->SetInt("CurrentLv", 3);
  // 12.75 has an exact binary form, so the checks can compare floats with plain equality.
  store_->SetFloat("currentCoins_World_1", 12.75f);
  store_->SetString("IsAudioOnOff", "off");
  EXPECT_EQ(store_->GetInt("CurrentLv", 1), 3);
  EXPECT_EQ(store_->GetFloat("currentCoins_World_1", 0.0f), 12.75f);
  EXPECT_EQ(store_->GetString("IsAudioOnOff", "on"), "off");
  store_->SetInt("CurrentLv", 4);
  EXPECT_EQ(store_->GetInt("CurrentLv", 1), 4);
}

TEST_P(SaveStoreContract, KeyReadWithAnotherTypeReadsTheDefault) {
  store_->SetInt("n", 7);
  store_->SetFloat("f", 1.5f);
  // Text that looks like a number is still text: GetInt on "12" gives the default -1, not 12.
  store_->SetString("s", "12");
  EXPECT_EQ(store_->GetFloat("n", -1.0f), -1.0f);
  EXPECT_EQ(store_->GetString("n", "def"), "def");
  EXPECT_EQ(store_->GetInt("f", -1), -1);
  EXPECT_EQ(store_->GetString("f", "def"), "def");
  EXPECT_EQ(store_->GetInt("s", -1), -1);
  EXPECT_EQ(store_->GetFloat("s", -1.0f), -1.0f);
}

TEST_P(SaveStoreContract, WritingAnotherTypeReplacesTheKey) {
  store_->SetInt("k", 5);
  store_->SetString("k", "five");
  EXPECT_EQ(store_->GetInt("k", -1), -1);
  EXPECT_EQ(store_->GetString("k", ""), "five");
  // A key has one entry whatever its type, so the text "five" is gone, not kept beside the float,
  // and Dump lists one entry.
  store_->SetFloat("k", 5.0f);
  EXPECT_EQ(store_->GetString("k", "none"), "none");
  EXPECT_EQ(store_->GetFloat("k", 0.0f), 5.0f);
  ASSERT_EQ(store_->Dump().size(), 1u);
  EXPECT_EQ(store_->Dump()[0].type, SaveType::Float);
}

TEST_P(SaveStoreContract, KeysAreCaseSensitiveAndExact) {
  store_->SetInt("Tree_World_2", 3);
  EXPECT_EQ(store_->GetInt("tree_World_2", 0), 0);
  // A trailing space makes another key; names are not trimmed.
  EXPECT_EQ(store_->GetInt("Tree_World_2 ", 0), 0);
  EXPECT_EQ(store_->GetInt("Tree_World_2", 0), 3);
}

TEST_P(SaveStoreContract, DumpListsEveryKeySortedWithItsValueAsText) {
  store_->SetString("SecenesType", "World_2");
  store_->SetInt("CurrentLv", 12);
  store_->SetFloat("currentCoins_World_2", 3.5f);
  store_->SetFloat("percent_World_2", 0.1f);
  const auto dump = store_->Dump();
  ASSERT_EQ(dump.size(), 4u);
  EXPECT_EQ(dump[0].key, "CurrentLv");
  EXPECT_EQ(dump[0].type, SaveType::Int);
  EXPECT_EQ(dump[0].value, "12");
  // Keys sort by byte value, which puts capitals before small letters: "SecenesType" comes ahead
  // of "currentCoins_World_2".
  EXPECT_EQ(dump[1].key, "SecenesType");
  EXPECT_EQ(dump[1].value, "World_2");
  EXPECT_EQ(dump[2].key, "currentCoins_World_2");
  EXPECT_EQ(dump[2].value, "3.5");
  EXPECT_EQ(dump[3].value, "0.1");  // the shortest text that reads back as the same float
}

TEST_P(SaveStoreContract, ExtremeValuesAreKept) {
  store_->SetInt("min", std::numeric_limits<int>::min());
  store_->SetInt("max", std::numeric_limits<int>::max());
  store_->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  store_->SetFloat("negzero", -0.0f);
  store_->SetString("empty", "");
  EXPECT_EQ(store_->GetInt("min", 0), std::numeric_limits<int>::min());
  EXPECT_EQ(store_->GetInt("max", 0), std::numeric_limits<int>::max());
  // NaN is unequal to itself, so an equality check would fail even on a value kept correctly.
  EXPECT_TRUE(std::isnan(store_->GetFloat("nan", 0.0f)));
  // -0.0f compares equal to 0.0f; only the sign bit shows that the minus survived.
  EXPECT_TRUE(std::signbit(store_->GetFloat("negzero", 1.0f)));
  EXPECT_EQ(store_->GetString("empty", "def"), "");
}

TEST_P(SaveStoreContract, CommitKeepsWhatWasWritten) {
  store_->SetInt("a", 1);
  store_->Commit();
  store_->Commit();  // nothing to write
  EXPECT_EQ(store_->GetInt("a", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(
    AllStores, SaveStoreContract,
    ::testing::Values(StoreKind{"Memory",
                                [](const savetest::TempDir&) -> std::unique_ptr<SaveStore> {
                                  // The lambda names its return type so that the derived pointer
                                  // converts to the SaveStore pointer that the factory type
                                  // returns.
                                  return std::make_unique<engine::MemorySaveStore>();
                                }},
                      StoreKind{"Sqlite",
                                [](const savetest::TempDir& dir) -> std::unique_ptr<SaveStore> {
                                  // The file lies in the test's own folder, so each test starts
                                  // without a save from another.
                                  return std::make_unique<engine::SqliteSaveStore>(dir / "save.db");
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

TEST(SaveTypeName, NamesEveryType) {
  EXPECT_STREQ(engine::SaveTypeName(SaveType::Int), "int");
  EXPECT_STREQ(engine::SaveTypeName(SaveType::Float), "float");
  EXPECT_STREQ(engine::SaveTypeName(SaveType::Text), "text");
}

}  // namespace
