// The CSV forms of a simulated game's milestones and timeline.
#include "sim/SimRecords.h"

#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

namespace sim {
namespace {

// Prints in plain decimal form with no exponent, so a column keeps one shape: 12.5 with two
// decimals gives "12.50".
std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream s(line);
  while (std::getline(s, cell, ',')) cells.push_back(cell);
  // std::getline yields no cell after a final comma, so a row with an empty last field would come
  // out one cell short. "1,roi,5.00,video," needs this extra empty cell to make its five.
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

bool ReadDouble(const std::string& text, double& v) {
  if (text.empty()) return false;
  char* end = nullptr;
  v = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so the text counts as a number only if that
  // is its terminator; "12x" is refused.
  return end && *end == '\0';
}

bool ReadInt(const std::string& text, int& v) {
  double d = 0;
  if (!ReadDouble(text, d)) return false;
  v = static_cast<int>(d);
  // Converting back refuses fractions: "3.5" becomes 3, which no longer equals 3.5.
  return static_cast<double>(v) == d;
}

// Parsed as an integer rather than through ReadDouble, because a double holds whole numbers
// exactly only up to 2^53 and a seed has 64 bits.
bool ReadSeed(const std::string& text, std::uint64_t& v) {
  if (text.empty()) return false;
  char* end = nullptr;
  v = std::strtoull(text.c_str(), &end, 10);
  return end && *end == '\0';
}

// Finds the record for this seed and bot or appends an empty one, so milestones and timeline read
// into the same vector meet in one record. The reference lasts only until the next append, which
// may move the elements.
GameRecord& RecordOf(std::vector<GameRecord>& records, std::uint64_t seed, BotKind bot) {
  for (GameRecord& r : records) {
    if (r.seed == seed && r.bot == bot) return r;
  }
  records.push_back({seed, bot, {}, {}});
  return records.back();
}

// Reads every data line of `in` through `row`, which gets the cells; false with a message.
template <class Row>
bool ReadRows(std::istream& in, const char* header, std::size_t columns, std::string& error,
              Row&& row) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // A file with CRLF line ends leaves the '\r' here, where it would spoil the header comparison
    // and stick to the last cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line == header) continue;
    const std::vector<std::string> cells = SplitCsv(line);
    // The cell count is tested first, so `row` may index every column without checking. Rows
    // accepted before a bad line stay in the caller's records.
    if (cells.size() != columns || !row(cells)) {
      error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace

const char* BotKindName(BotKind kind) {
  switch (kind) {
    case BotKind::Cheapest:
      return "cheapest";
    case BotKind::Roi:
      return "roi";
    case BotKind::Player:
      return "player";
  }
  return "?";
}

// Compares against BotKindName, so the names written and the names accepted cannot drift apart.
std::optional<BotKind> ParseBotKind(const std::string& name) {
  for (BotKind k : {BotKind::Cheapest, BotKind::Roi, BotKind::Player}) {
    if (name == BotKindName(k)) return k;
  }
  return std::nullopt;
}

void WriteMilestoneRows(std::ostream& out, const GameRecord& record) {
  for (const Milestone& m : record.milestones) {
    out << record.seed << ',' << BotKindName(record.bot) << ',' << Fixed(m.seconds, 2) << ','
        << m.event << ',' << m.detail << '\n';
  }
}

void WriteTimelineRows(std::ostream& out, const GameRecord& record) {
  for (const TimelineRow& t : record.timeline) {
    // The order here must match kTimelineHeader and the cell indices in ReadTimelineRows.
    out << record.seed << ',' << BotKindName(record.bot) << ',' << Fixed(t.seconds, 0) << ','
        << Fixed(t.coins, 2) << ',' << Fixed(t.incomePerMinute, 2) << ',' << t.levelUp << ','
        << Fixed(t.progress, 4) << ',' << t.toolsLv << ',' << t.speedLv << ',' << t.garbageLv << ','
        << t.world << '\n';
  }
}

bool ReadMilestoneRows(std::istream& in, std::vector<GameRecord>& records, std::string& error) {
  return ReadRows(in, kMilestonesHeader, 5, error, [&](const std::vector<std::string>& c) {
    std::uint64_t seed = 0;
    auto bot = ParseBotKind(c[1]);
    Milestone m;
    // Only the detail may be empty. Everything is parsed into locals first, so a refused row adds
    // nothing to `records`.
    if (!ReadSeed(c[0], seed) || !bot || !ReadDouble(c[2], m.seconds) || c[3].empty()) {
      return false;
    }
    m.event = c[3];
    m.detail = c[4];
    RecordOf(records, seed, *bot).milestones.push_back(std::move(m));
    return true;
  });
}

bool ReadTimelineRows(std::istream& in, std::vector<GameRecord>& records, std::string& error) {
  return ReadRows(in, kTimelineHeader, 11, error, [&](const std::vector<std::string>& c) {
    std::uint64_t seed = 0;
    auto bot = ParseBotKind(c[1]);
    TimelineRow t;
    if (!ReadSeed(c[0], seed) || !bot || !ReadDouble(c[2], t.seconds) ||
        !ReadDouble(c[3], t.coins) || !ReadDouble(c[4], t.incomePerMinute) ||
        !ReadInt(c[5], t.levelUp) || !ReadDouble(c[6], t.progress) || !ReadInt(c[7], t.toolsLv) ||
        !ReadInt(c[8], t.speedLv) || !ReadInt(c[9], t.garbageLv)) {
      return false;
    }
    t.world = c[10];
    RecordOf(records, seed, *bot).timeline.push_back(std::move(t));
    return true;
  });
}

}  // namespace sim
