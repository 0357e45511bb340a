// Scenario commands of the timed rewards:
//   rewards            the minute reward of the current world, the doubling, the speed reward
//                      and the UFO, one line each:
//                        minute World_N left S five used|free fifteen used|free
//                        double on|off
//                        speed waiting S|offer S|running S|frozen
//                        ufo waiting S|flying S|hidden
//                      (S: the seconds left of the phase as the countdown holds them; "frozen"
//                      and "hidden": no rewarded video is ready, so nothing counts or flies)
//   rewards ufo-point  prints "point UFO=X Y", where the UFO is on the screen in whole pixels
//                      from the bottom left, for a `touch` there
//   rewards payouts    the park's payout labels since the last call, by text, in the order
//                      first seen: "payouts +2.00K x12 +4.00K x3", or "payouts none"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/ScenarioCommands.h"
#include "cli/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/present/HudText.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/SaveKeys.h"
#include "game/platform/SolimHelper.h"
#include "game/rewards/CountdownTimeController.h"
#include "game/rewards/SpeedRewardController.h"
#include "game/rewards/UFO.h"
#include "game/rewards/UFOController.h"
#include "game/waterpark/WaterParkWordManager.h"

namespace cli {
namespace {

constexpr const char* kUsage = "rewards [ufo-point|payouts]";

CountdownTimeController& Countdown() {
  if (!CountdownTimeController::Instances) Fail("the scene has no minute reward");
  return *CountdownTimeController::Instances;
}

engine::GameObject& UFOObject() {
  if (!UFOController::Instance || !UFOController::Instance->UFO) Fail("the scene has no UFO");
  return *UFOController::Instance->UFO;
}

const char* Mark(TimeType type) {
  return CountdownTimeController::IsUsed(type) ? "used" : "free";
}

void PrintState(std::ostream& out) {
  CountdownTimeController& countdown = Countdown();
  out << "minute " << SaveKeys::CurrentWorld() << " left "
      << ScenarioRunner::FormatFloat(countdown.m_iGameTime()) << " five "
      << Mark(TimeType::FiveMinutes) << " fifteen " << Mark(TimeType::FifteenMinutes) << "\n";
  out << "double " << (CountdownTimeController::Off ? "on" : "off") << "\n";

  const bool ready = SolimHelper::Solim_IsRewardedVideoReady();
  SpeedRewardController* speed = SpeedRewardController::Instances;
  if (!speed) Fail("the scene has no speed reward");
  out << "speed ";
  if (!ready) {
    out << "frozen";
  } else {
    // "offer" only while the player can see and tap it: a withdrawn offer's window runs out
    // as a wait.
    const bool shown = speed->SpeedObject && speed->SpeedObject->activeSelf();
    const char* phase = SpeedRewardController::IsOpenProcess ? "running"
                        : shown                              ? "offer"
                                                             : "waiting";
    out << phase << " " << ScenarioRunner::FormatFloat(speed->gameTime());
  }
  out << "\n";

  engine::GameObject& ufo = UFOObject();
  out << "ufo ";
  if (ufo.activeSelf()) {
    out << "flying " << ScenarioRunner::FormatFloat(ufo.GetComponent<UFO>()->gameTime());
  } else if (ready && UFOController::UFOOff) {
    out << "waiting " << ScenarioRunner::FormatFloat(UFOController::Instance->gameTime());
  } else {
    out << "hidden";
  }
  out << "\n";
}

}  // namespace

void RegisterRewardsCommands(ScenarioRunner& runner) {
  auto payoutMark = std::make_shared<std::int64_t>(0);
  runner.AddCommand("rewards", [&runner, payoutMark](const ScenarioRunner::Args& a) {
    Expect(a, 0, 1, kUsage);
    if (a.size() == 1) {
      PrintState(runner.out());
      return;
    }
    const std::string& verb = a[1];
    if (verb == "ufo-point") {
      engine::GameObject& ufo = UFOObject();
      auto* rect = ufo.GetComponent<engine::RectTransform>();
      if (!rect) Fail("the UFO has no RectTransform");
      const engine::Rect r = rect->GetWorldRect();
      runner.out() << "point UFO=" << std::lround(r.x + r.width / 2) << " "
                   << std::lround(r.y + r.height / 2) << "\n";
    } else if (verb == "payouts") {
      WaterParkWordManager* park = WaterParkWordManager::Instances;
      if (!park || !park->HUDRoot) Fail("the scene has no park payout labels");
      const auto& shown = park->HUDRoot->shown();
      const std::int64_t fresh = park->HUDRoot->shownCount() - *payoutMark;
      *payoutMark = park->HUDRoot->shownCount();
      const std::size_t n =
          std::min(shown.size(), static_cast<std::size_t>(std::max<std::int64_t>(fresh, 0)));
      std::vector<std::pair<std::string, int>> counts;
      for (std::size_t i = shown.size() - n; i < shown.size(); ++i) {
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const auto& c) { return c.first == shown[i].text; });
        if (it == counts.end()) {
          counts.emplace_back(shown[i].text, 1);
        } else {
          ++it->second;
        }
      }
      runner.out() << "payouts";
      if (counts.empty()) runner.out() << " none";
      for (const auto& [text, count] : counts) runner.out() << " " << text << " x" << count;
      runner.out() << "\n";
    } else {
      Fail(std::string("usage: ") + kUsage);
    }
  });
}

}  // namespace cli
