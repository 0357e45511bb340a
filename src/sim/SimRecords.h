// What one simulated game leaves behind: its milestones (every purchase, level-up, build, world
// unlock and switch, video) and its timeline (a row per game minute), and the CSV forms of both
// that the report, the plot and people read.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace sim {

enum class BotKind { Cheapest, Roi, Player };
const char* BotKindName(BotKind kind);
std::optional<BotKind> ParseBotKind(const std::string& name);

struct Milestone {
  double seconds = 0;
  std::string
      event;  // upgrade, ornament, levelup, stage_built, world_unlocked, world_switch, video
  std::string detail;
};

struct TimelineRow {
  double seconds = 0;
  double coins = 0;
  double incomePerMinute = 0;  // what the park and the city paid over the minute before
  int levelUp = 1;
  double progress = 0;  // the level-up bar, 0 to 1
  int toolsLv = 1;
  int speedLv = 1;
  int garbageLv = 1;
  std::string world;
};

struct GameRecord {
  std::uint64_t seed = 0;
  BotKind bot = BotKind::Cheapest;
  std::vector<Milestone> milestones;
  std::vector<TimelineRow> timeline;
};

inline constexpr const char* kMilestonesHeader = "seed,bot,seconds,event,detail";
inline constexpr const char* kTimelineHeader =
    "seed,bot,seconds,coins,income_per_minute,levelup,progress,tools_lv,speed_lv,garbage_lv,"
    "world";

// The rows of `record`, without the header.
void WriteMilestoneRows(std::ostream& out, const GameRecord& record);
void WriteTimelineRows(std::ostream& out, const GameRecord& record);
// Reads rows written by the two writers above (the header line, if any, is skipped) into
// `records`, one record per seed in the order the seeds first appear. Returns false with a
// message in `error` on a line it cannot read.
bool ReadMilestoneRows(std::istream& in, std::vector<GameRecord>& records, std::string& error);
bool ReadTimelineRows(std::istream& in, std::vector<GameRecord>& records, std::string& error);

}  // namespace sim
