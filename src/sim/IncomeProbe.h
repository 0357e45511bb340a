// What the park and the city pay at fixed upgrade levels: the real scene from a fresh save in
// the first world, with the given park stages built and the three levels set, played untouched
// for a while. Two probes that differ in one level tell what buying that level is worth;
// `tools/upgrade_worth.sh` runs them over every level of a kind.
//
// Every payout is put down to its source as it happens: the city's are those the cleaner's
// delayed payout call makes, the park's all others (the rides and the tram's stop, the only
// other payers of an untouched game). One side can be played alone, the other switched off in
// the scene before the first frame: then the park draws the same random numbers at a seed
// whatever the speed level, which the city's draws would otherwise shift.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace sim {

// Which side of the game a probe plays.
enum class IncomeSides { Both, Park, City };
// "park" or "city"; nothing for any other text.
std::optional<IncomeSides> ParseIncomeSides(std::string_view text);

struct IncomeProbeOptions {
  std::uint64_t seed = 1;
  int tools = 1;
  int speed = 1;
  int garbage = 1;
  int stages = 1;  // park stages built, 1 to 6
  // Played first and not counted: the first waves walk up and the street fills.
  double warmupSeconds = 120;
  double seconds = 1800;  // the measured stretch
  // Park: the city's street and cleaner are switched off; city: the park's visitors and the
  // tram's stop are.
  IncomeSides only = IncomeSides::Both;
  std::filesystem::path dataDir;  // empty: the data folder next to the program
};

// Coins paid per game minute over the measured stretch.
struct IncomeProbeResult {
  double perMinute = 0;  // everything
  double parkPerMinute = 0;
  double cityPerMinute = 0;
  double endPointPerMinute = 0;  // the part of the park's that the tram's stop paid
};

// Plays one probe. The game's shared objects are process-wide, so one probe at a time.
IncomeProbeResult MeasureIncome(const IncomeProbeOptions& options);

}  // namespace sim
