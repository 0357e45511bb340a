// The pacing report.
#include "sim/SimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>

namespace sim {
namespace {

// Rounds to a whole second before splitting, so 59.6 prints as "1:00" and not "0:60"; 3725 prints
// as "1:02:05".
std::string Clock(double seconds) {
  const long s = std::lround(seconds);
  char buf[32];
  if (s >= 3600) {
    std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  } else {
    std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
  }
  return buf;
}

std::string Number(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Takes the first match in stored order, which is the earliest only while milestones are kept in
// time order. An empty `detail` matches any detail.
std::optional<double> FirstTime(const GameRecord& game, const std::string& event,
                                const std::string& detail) {
  for (const Milestone& m : game.milestones) {
    if (m.event == event && (detail.empty() || m.detail == detail)) return m.seconds;
  }
  return std::nullopt;
}

// Stage builds, world switches and videos are left out, so they do not end a wait in
// LongestWaitPerHour.
bool IsAction(const std::string& event) {
  return event == "upgrade" || event == "ornament" || event == "levelup";
}

}  // namespace

// Takes its own copy, so sorting leaves the caller's order alone. An even count averages the
// middle two: {4, 1, 3, 2} gives 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

LevelUpSummary SummariseLevelUps(const std::vector<GameRecord>& games) {
  LevelUpSummary summary;
  summary.seeds = static_cast<int>(games.size());
  // Needed before the loop: with no games, the sizes compared below would both be 0 and the loop
  // would never break.
  if (games.empty()) return summary;
  for (int level = 2;; ++level) {
    std::vector<double> times;
    for (const GameRecord& g : games) {
      if (auto t = FirstTime(g, "levelup", std::to_string(level))) times.push_back(*t);
    }
    // The first level that some game lacks ends the search, so the slowest game sets the result:
    // games that reached 7, 9 and 6 report level 6. If level 2 already fails, the summary stays at
    // level 1 and 0 seconds.
    if (times.size() != games.size()) break;
    summary.level = level;
    summary.medianSeconds = Median(times);
  }
  return summary;
}

std::string SummaryLine(const LevelUpSummary& summary) {
  return "level-up " + std::to_string(summary.level) + " at " +
         std::to_string(std::lround(summary.medianSeconds)) + " s (median of " +
         std::to_string(summary.seeds) + " seeds)";
}

// Cuts the game into gaps between the start, each action and the end, then credits a gap's full
// length to every hour it touches. With actions at 1000 and 5000 in a two-hour game the gaps are
// 1000, 4000 and 2200, and both hours report 4000.
std::vector<double> LongestWaitPerHour(const GameRecord& game, double hours) {
  const double end = hours * 3600;
  std::vector<double> points = {0};
  for (const Milestone& m : game.milestones) {
    if (IsAction(m.event) && m.seconds <= end) points.push_back(m.seconds);
  }
  std::sort(points.begin(), points.end());
  points.push_back(end);
  // A part hour gets its own entry, so 1.5 hours gives two. The small subtraction keeps rounding
  // noise just above a whole number from adding another.
  const int n = static_cast<int>(std::ceil(hours - 1e-9));
  std::vector<double> longest(static_cast<std::size_t>(std::max(n, 0)), 0);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double a = points[i - 1], b = points[i];
    for (int h = 0; h < n; ++h) {
      // Both comparisons are strict, so a gap from 1800 to 3600 counts for the first hour only.
      if (b > h * 3600.0 && a < (h + 1) * 3600.0) {
        longest[static_cast<std::size_t>(h)] =
            std::max(longest[static_cast<std::size_t>(h)], b - a);
      }
    }
  }
  return longest;
}

// `bot` only names the title and nothing here filters by it, so `games` must hold that bot's
// records alone.
void WriteReport(std::ostream& out, const std::vector<GameRecord>& games, BotKind bot,
                 double hours) {
  const std::size_t n = games.size();
  out << "# Pacing: " << BotKindName(bot) << " bot, " << n << " seeds, " << Number(hours, 2)
      << " game hours\n\n";
  out << SummaryLine(SummariseLevelUps(games)) << ".\n\n";

  out << "## Milestones\n\n";
  out << "Seconds of game time from a fresh save (the player bot's clock counts the time away "
         "too). Median and range over the seeds that reached the milestone.\n\n";
  out << "| milestone | median | median (s) | range (s) | seeds |\n|---|---|---|---|---|\n";
  // `label` is what the table prints; `event` and `detail` are the search passed to FirstTime.
  struct Row {
    std::string label, event, detail;
  };
  std::vector<Row> rows = {{"first upgrade", "upgrade", ""}, {"first ornament", "ornament", ""}};
  for (int l = 2; l <= 30; ++l) {
    rows.push_back({"level-up " + std::to_string(l), "levelup", std::to_string(l)});
    // Level 5 gives stage 2 and level 25 gives stage 6; the second test stops level 30 from adding
    // a stage 7.
    if (l % 5 == 0 && l / 5 + 1 <= 6) {
      const std::string stage = std::to_string(l / 5 + 1);
      rows.push_back({"stage " + stage + " built", "stage_built", stage});
    }
    for (const char* world : {"World_2", "World_3", "World_4"}) {
      // These levels only place the world rows among the level-up rows; the times come from the
      // recorded milestones. World_3 takes the final 30, so its rows follow World_4's.
      const int at = std::string(world) == "World_2"   ? 15
                     : std::string(world) == "World_4" ? 25
                                                       : 30;
      if (at != l) continue;
      rows.push_back({std::string(world) + " unlocked", "world_unlocked", world});
      rows.push_back({std::string(world) + " entered", "world_switch", world});
    }
  }
  rows.push_back({"first video", "video", ""});
  for (const Row& r : rows) {
    std::vector<double> times;
    for (const GameRecord& g : games) {
      if (auto t = FirstTime(g, r.event, r.detail)) times.push_back(*t);
    }
    // A milestone no game reached keeps its row with dashes. Leaving early also matters because
    // minmax_element on an empty list gives iterators that must not be dereferenced.
    if (times.empty()) {
      out << "| " << r.label << " | - | - | - | 0/" << n << " |\n";
      continue;
    }
    const auto [lo, hi] = std::minmax_element(times.begin(), times.end());
    const double median = Median(times);
    out << "| " << r.label << " | " << Clock(median) << " | " << Number(median, 0) << " | "
        << Number(*lo, 0) << " to " << Number(*hi, 0) << " | " << times.size() << "/" << n
        << " |\n";
  }

  out << "\n## Longest wait between actions\n\n";
  out << "The longest stretch without a purchase or a level-up that overlaps each hour, in "
         "seconds.\n\n| hour | median (s) | longest of all seeds (s) |\n|---|---|---|\n";
  std::vector<std::vector<double>> perGame;
  for (const GameRecord& g : games) perGame.push_back(LongestWaitPerHour(g, hours));
  // The length of each list depends on `hours` alone, so the first game's size fits all of them
  // and w[h] stays in range.
  const std::size_t hoursCount = perGame.empty() ? 0 : perGame.front().size();
  for (std::size_t h = 0; h < hoursCount; ++h) {
    std::vector<double> waits;
    for (const auto& w : perGame) waits.push_back(w[h]);
    out << "| " << h + 1 << " | " << Number(Median(waits), 0) << " | "
        << Number(*std::max_element(waits.begin(), waits.end()), 0) << " |\n";
  }

  out << "\n## Income per minute\n\n";
  out << "What the park and the city paid in the minute before (coins).\n\n"
         "| at | median | range |\n|---|---|---|\n";
  // Rows are matched by rounded second, so 899.6 counts as the 15-minute row. A moment that no
  // timeline contains, such as 720 minutes in a one-hour run, is left out of the table.
  for (int minute : {1, 5, 15, 60, 180, 720}) {
    std::vector<double> income;
    for (const GameRecord& g : games) {
      for (const TimelineRow& t : g.timeline) {
        if (std::lround(t.seconds) == minute * 60L) income.push_back(t.incomePerMinute);
      }
    }
    if (income.empty()) continue;
    const auto [lo, hi] = std::minmax_element(income.begin(), income.end());
    out << "| " << minute << " min | " << Number(Median(income), 1) << " | " << Number(*lo, 1)
        << " to " << Number(*hi, 1) << " |\n";
  }
}

}  // namespace sim
