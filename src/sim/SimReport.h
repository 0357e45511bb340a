// The pacing report over the games of many seeds: when each milestone came (median and range),
// the longest wait between actions in each hour, and the income at a few moments.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "sim/SimRecords.h"

namespace sim {

// The highest level-up every game reached, and the median time they reached it.
struct LevelUpSummary {
  int level = 1;
  double medianSeconds = 0;
  int seeds = 0;
};

LevelUpSummary SummariseLevelUps(const std::vector<GameRecord>& games);
// "level-up L at S s (median of N seeds)".
std::string SummaryLine(const LevelUpSummary& summary);

// Waits between actions (purchases and level-ups): for each hour of play, the longest wait
// that overlaps it, per game.
std::vector<double> LongestWaitPerHour(const GameRecord& game, double hours);

double Median(std::vector<double> values);

// report.md for `games` played `hours` long by `bot`.
void WriteReport(std::ostream& out, const std::vector<GameRecord>& games, BotKind bot,
                 double hours);

}  // namespace sim
