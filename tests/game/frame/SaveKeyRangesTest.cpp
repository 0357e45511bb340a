// The saved keys' ranges: every key of the key table with the values the game can use, the keys
// it never has, wrong types and values at and past the ends; and what a played game saves is
// all within them.
#include "game/frame/SaveKeyRanges.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/tables/DataController.h"
#include "support/GameFixture.h"

namespace {

using engine::SaveType;

// One saved entry with the verdict expected for it. The type decides whether number or text
// counts; the other one is filler.
struct Case {
  const char* key;
  SaveType type;
  double number;     // the value of an Int or Float case
  const char* text;  // the value of a Text case
  // A fragment to look for in the message, so a row may quote the full sentence or just the part
  // that matters to it.
  const char* says;  // "" when the value is fine
};

// Saved floats can hold these two, and a plain "less than 0" test would let both through: NaN
// compares false with everything, and infinity is above 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr SaveType I = SaveType::Int, F = SaveType::Float, T = SaveType::Text;

// The shipped tables' last levels: level-up 30, upgrades 20.
const SavedLevelLimits kLimits{30, 20, 20, 20, 10};

// Limits are tried at the end and one past it: CurrentLv passes at 30 and fails at 31 and 0. The
// type has to match as well, so CurrentLv as the text "5" fails although 5 is in range. Keys match
// exactly, including case, trailing spaces and the world suffix, which makes "CurrentLv " unknown.
// The last key starts with an escape byte, which the message must spell out as \x1b so that
// printing it cannot drive a terminal.
const Case kCases[] = {
    {"SecenesType", T, 0, "World_4", ""},
    {"SecenesType", T, 0, "None",
     "value out of range: \"SecenesType\" is \"None\", but the game "
     "reads \"World_1\", \"World_2\", \"World_3\" or \"World_4\""},
    {"CurrentLv", I, 30, "", ""},
    {"CurrentLv", I, 31, "", "value out of range: \"CurrentLv\" is 31, but the game reads 1 to 30"},
    {"CurrentLv", I, 0, "", "is 0, but the game reads 1 to 30"},
    {"CurrentLv", T, 0, "5", "wrong type: \"CurrentLv\" holds text, but the game keeps an integer"},
    {"currentCoins_World_3", F, 3e38, "", ""},
    {"currentCoins_World_1", F, 0, "", ""},
    {"currentCoins_World_1", F, -0.5, "", "is -0.5, but the game reads a number of at least 0"},
    {"currentCoins_World_1", F, kNaN, "", "is nan"},
    {"currentCoins_World_1", F, kInf, "", "is inf"},
    {"currentCoins_World_1", I, 5, "", "wrong type"},
    {"percent_World_2", F, 12.5, "", ""},
    {"m_iToolsLv_World_1", I, 20, "", ""},
    {"m_iSpeedLv_World_4", I, 21, "", "is 21, but the game reads 1 to 20"},
    {"m_iGarbagelv_World_1", I, 0, "", "is 0, but the game reads 1 to 20"},
    {"OfflineRewardDataTime", T, 0, "2026-03-07 18:05:09", ""},
    {"OfflineRewardDataTime", T, 0, "yesterday", "but the game reads a date"},
    {"MinuteReward_World_1", F, 300, "", ""},
    {"MinuteReward_World_1", F, -1, "", "out of range"},
    {"IsPlayAdFive_World_1", T, 0, "1", ""},
    {"IsPlayAdFifftte_World_2", T, 0, "2", "but the game reads \"0\" or \"1\""},
    {"IsAudioOnOff", T, 0, "off", ""},
    {"IsVibrationOnOff", T, 0, "On", "but the game reads \"on\" or \"off\""},
    {"LVState_lv6", T, 0, "Default", ""},
    {"LVState_lv1", T, 0, "built", "but the game reads \"Build\", \"UnBuild\" or \"Default\""},
    {"Tree_World_2", I, 5, "", ""},
    {"Ballon_World_1", I, 6, "", "is 6, but the game reads 0 to 5"},
    {"character_World_3", I, 10, "", ""},
    {"character_World_3", I, 0, "", "is 0, but the game reads 1 to 10"},
    {"Event_PopAdCount", I, 0, "", ""},
    {"Event_VedioPopAdCount", I, -1, "", "a whole number of at least 0"},
    {"EventStatistics_Timer", F, 12, "", ""},
    {"IsHandHintDone", T, 0, "1", ""},
    {"IsHandHintDone", T, 0, "yes", "but the game reads \"0\" or \"1\""},
    // Keys the game never has.
    {"LVState_lv7", T, 0, "Build", "unknown key \"LVState_lv7\": the game has no such key"},
    {"currentCoins_World_5", F, 1, "", "unknown key"},
    {"currentCoins_", F, 1, "", "unknown key"},
    {"World_1", F, 1, "", "unknown key"},
    {"tree_World_1", I, 1, "", "unknown key"},
    {"currentcoins_World_1", F, 1, "", "unknown key"},
    {"CurrentLv ", I, 1, "", "unknown key \"CurrentLv \""},
    {"\x1b[2J", I, 1, "", "unknown key \"\\x1b[2J\""},
};

TEST(SaveKeyRanges, EachKeyHoldsTheValuesTheGameCanUse) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.key) + " " + engine::SaveTypeName(c.type) + " " +
                 (c.type == T ? c.text : std::to_string(c.number)));
    // Problem takes a value of each type and the row fills the one its type names. The number is
    // converted to int just for Int rows, since converting NaN or 3e38 to int is undefined
    // behaviour.
    const std::string problem =
        SaveKeyRanges::Problem(c.key, c.type, static_cast<int>(c.type == I ? c.number : 0),
                               static_cast<float>(c.type == F ? c.number : 0), c.text, kLimits);
    // A row without a fragment needs its own exact comparison: searching for an empty string
    // succeeds in every message, so a wrongly reported problem would pass.
    if (*c.says == '\0') {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    }
  }
}

// Default limits stand for tables that are not loaded. The upper end is then open, so 1000000 is
// accepted, while 0 still lies below the first level.
TEST(SaveKeyRanges, WithoutTheTablesALevelIsOnlyHeldToItsLowerEnd) {
  const auto range = SaveKeyRanges::Of("m_iSpeedLv_World_1", SavedLevelLimits{});
  // The key must have a range at all before it is dereferenced below.
  ASSERT_TRUE(range);
  EXPECT_TRUE(range->Holds(1000000));
  EXPECT_FALSE(range->Holds(0));
}

class PlayedSave : public testsupport::GameFixture {};

TEST_F(PlayedSave, EverythingAPlayedGameSavesIsWithinTheRangesOfItsTables) {
  // Written before the first frame, so the start-up already finds the second stage built and more
  // of the game runs and saves.
  store().SetString("LVState_lv2", "Build");
  Advance(20);
  // Pausing saves the leaving time, which puts OfflineRewardDataTime among the entries checked
  // below.
  session->Pause(true);
  // Taken after play, when the start-up has loaded the tables the limits come from.
  const SavedLevelLimits limits = DataController::Instance().SavedLevels();
  // The tables are ordered by key, so the entry before end() holds the highest level. This needs a
  // table that is not empty.
  EXPECT_EQ(limits.levelUp, std::prev(DataController::Instance().levelUpDatas.end())->first);
  EXPECT_EQ(limits.speed, std::prev(DataController::Instance().QueueDataList.end())->first);
  const auto entries = store().Dump();
  // Guards the loop: with an empty dump it would check nothing and the test would still pass.
  EXPECT_GE(entries.size(), 4u);
  for (const auto& e : entries) {
    // Each entry is read as all three types with harmless fallbacks, and e.type tells Problem
    // which of the readings is the saved value.
    EXPECT_EQ(
        SaveKeyRanges::Problem(e.key, e.type, store().GetInt(e.key, 0), store().GetFloat(e.key, 0),
                               store().GetString(e.key, ""), limits),
        "");
  }
}

}  // namespace
