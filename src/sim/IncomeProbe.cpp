// The income probe.
#include "sim/IncomeProbe.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "game/frame/SaveKeys.h"
#include "scene/GameSession.h"
#include "sim/SimGame.h"

namespace sim {

IncomeProbeResult MeasureIncome(const IncomeProbeOptions& options) {
  scene::SessionOptions so;
  so.dataDir = options.dataDir;
  so.seed = options.seed;
  so.manualClock = true;
  engine::Debug::Clear();
  scene::GameSession session(so);
  engine::SaveStore& save = session.store();
  const std::string world = SaveKeys::DefaultWorld;
  save.SetInt(std::string(SaveKeys::ToolsLvPrefix) + world, options.tools);
  save.SetInt(std::string(SaveKeys::SpeedLvPrefix) + world, options.speed);
  save.SetInt(std::string(SaveKeys::GarbageLvPrefix) + world, options.garbage);
  const int stages = std::clamp(options.stages, 1, 6);
  for (int i = 2; i <= stages; ++i) {
    save.SetString(std::string(SaveKeys::LVStatePrefix) + "lv" + std::to_string(i), "Build");
  }
  // The level-up that opens the last of those stages; the bar fills but is never used.
  save.SetInt(SaveKeys::CurrentLv, 5 * (stages - 1) + 1);
  session.Start();

  // The balance is emptied every second, as a player spending it would: a float balance that
  // only grows would round the small city payouts away.
  const std::string coinsKey = std::string(SaveKeys::CurrentCoinsPrefix) + world;
  double earned = 0;
  const auto run = [&](double seconds) {
    const long frames = std::lround(seconds * SimGame::kFramesPerSecond);
    for (long f = 1; f <= frames; ++f) {
      session.Tick(SimGame::kStep);
      if (f % SimGame::kFramesPerSecond == 0) {
        earned += save.GetFloat(coinsKey, 0);
        save.SetFloat(coinsKey, 0);
      }
      if (f % (60 * SimGame::kFramesPerSecond) == 0) engine::Debug::Clear();
    }
    earned += save.GetFloat(coinsKey, 0);
    save.SetFloat(coinsKey, 0);
  };
  run(options.warmupSeconds);
  earned = 0;
  run(options.seconds);
  session.Quit();
  IncomeProbeResult result;
  result.perMinute = options.seconds > 0 ? earned / (options.seconds / 60) : 0;
  return result;
}

}  // namespace sim
