// What the park and the city pay together at fixed upgrade levels: the real scene from a fresh
// save in the first world, with the given park stages built and the three levels set, played
// untouched for a while. Two probes that differ in one level tell what buying that level is
// worth; `tools/upgrade_worth.sh` runs them over every level of a kind.
#pragma once

#include <cstdint>
#include <filesystem>

namespace sim {

struct IncomeProbeOptions {
  std::uint64_t seed = 1;
  int tools = 1;
  int speed = 1;
  int garbage = 1;
  int stages = 1;  // park stages built, 1 to 6
  // Played first and not counted: the first waves walk up and the street fills.
  double warmupSeconds = 120;
  double seconds = 1800;          // the measured stretch
  std::filesystem::path dataDir;  // empty: the data folder next to the program
};

struct IncomeProbeResult {
  double perMinute = 0;  // coins paid per game minute over the measured stretch
};

// Plays one probe. The game's shared objects are process-wide, so one probe at a time.
IncomeProbeResult MeasureIncome(const IncomeProbeOptions& options);

}  // namespace sim
