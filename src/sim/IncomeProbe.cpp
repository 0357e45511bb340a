// The income probe.
#include "sim/IncomeProbe.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "engine/physics/Collider.h"
#include "game/city/CityWorlds.h"
#include "game/city/CitysCleaner.h"
#include "game/city/CitysObjTools.h"
#include "game/economy/CoinsController.h"
#include "game/frame/SaveKeys.h"
#include "game/waterpark/EndPoint.h"
#include "game/waterpark/PlayerManager.h"
#include "scene/GameSession.h"
#include "sim/SimGame.h"

namespace sim {
namespace {

// What each source paid, from the coin change event: every payout reads the balance (a report
// of the old one) and writes it (a report of the new one), so a report above the one before is
// a payout of the difference. Nothing in an untouched game spends, and the probe's own emptying
// of the balance goes around the event, so it says so (Emptied).
class PayoutLedger {
 public:
  void Report(float balance) {
    const double now = balance;
    if (now > last_) {
      const double paid = now - last_;
      if (cityPaying_) {
        city_ += paid;
      } else {
        park_ += paid;
        lastPark_ = paid;
        claimable_ = true;
      }
    }
    last_ = now;
  }
  void Emptied() { last_ = 0; }
  // A new frame: a payout of an earlier one is no longer the tram stop's to claim.
  void NextFrame() { claimable_ = false; }
  // The tram's stop has just paid (it pays on every touch by the tram, right before its
  // tally hears the same touch): that last park payout was the stop's.
  void ClaimEndPoint() {
    if (!claimable_) return;
    endPoint_ += lastPark_;
    claimable_ = false;
  }
  void StartCounting() { park_ = city_ = endPoint_ = 0; }

  // Set while the cleaner's payout call runs.
  bool cityPaying_ = false;
  double park_ = 0, city_ = 0, endPoint_ = 0;

 private:
  double last_ = 0;
  double lastPark_ = 0;
  bool claimable_ = false;
};

// Sits on the tram's stop after its EndPoint, so it hears each touch by the tram just after
// the stop has paid for it.
class EndPointTally : public engine::Component {
 public:
  PayoutLedger* ledger = nullptr;
  void OnCollisionEnter(engine::Collider& other) override {
    if (ledger && other.gameObject().CompareTag("Car")) ledger->ClaimEndPoint();
  }
};

// The cleaner's payout runs only as its delayed call "IncreaseCoins"; the probe registers a
// call of the same name that marks the payout as the city's around the cleaner's own. The
// pickups already pending keep their place (a registration replaces the method, not the calls).
void TallyCityPayouts(engine::Scene& scene, PayoutLedger& ledger) {
  for (CitysCleaner* cleaner : scene.FindObjectsOfType<CitysCleaner>(true)) {
    cleaner->RegisterMethod("IncreaseCoins", [cleaner, &ledger] {
      ledger.cityPaying_ = true;
      struct Unmark {
        bool& flag;
        ~Unmark() { flag = false; }
      } unmark{ledger.cityPaying_};
      cleaner->IncreaseCoins();
    });
  }
}

void TallyEndPointPayouts(engine::Scene& scene, PayoutLedger& ledger) {
  for (EndPoint* stop : scene.FindObjectsOfType<EndPoint>(true)) {
    stop->gameObject().AddComponent<EndPointTally>()->ledger = &ledger;
  }
}

// Switches the other side off before the first frame: its objects never tick, start or touch.
void PlayOnly(engine::Scene& scene, IncomeSides only) {
  const auto off = [](engine::Component* c) {
    if (c) c->gameObject().SetActive(false);
  };
  if (only == IncomeSides::Park) {
    // The street (every world's city, each a root of its own) and the cleaner's root.
    for (auto* city : scene.FindObjectsOfType<CitysObjTools>(true)) off(city);
    auto worlds = scene.FindObjectsOfType<CityWorlds>(true);
    if (worlds.empty()) throw std::logic_error("income probe: the scene has no city to switch off");
    for (auto* w : worlds) off(w);
  } else if (only == IncomeSides::City) {
    // The visitors all come from the player manager's timers; the tram's stop pays too.
    auto managers = scene.FindObjectsOfType<PlayerManager>(true);
    if (managers.empty())
      throw std::logic_error("income probe: the scene has no park to switch off");
    for (auto* m : managers) off(m);
    for (auto* stop : scene.FindObjectsOfType<EndPoint>(true)) off(stop);
  }
}

}  // namespace

std::optional<IncomeSides> ParseIncomeSides(std::string_view text) {
  if (text == "park") return IncomeSides::Park;
  if (text == "city") return IncomeSides::City;
  return std::nullopt;
}

IncomeProbeResult MeasureIncome(const IncomeProbeOptions& options) {
  scene::SessionOptions so;
  so.dataDir = options.dataDir;
  so.seed = options.seed;
  so.manualClock = true;
  engine::Debug::Clear();
  // Made before the session, so it outlives every scene object and handler that knows it.
  PayoutLedger ledger;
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

  engine::Scene& scene = session.scene();
  PlayOnly(scene, options.only);
  TallyCityPayouts(scene, ledger);
  TallyEndPointPayouts(scene, ledger);
  auto& coinEvent = CoinsController::Instance().CoinsCounterChangeEvent;
  const auto subscription = coinEvent.Add([&ledger](float balance) { ledger.Report(balance); });

  // The balance is emptied every second, as a player spending it would: a float balance that
  // only grows would round the small city payouts away.
  const std::string coinsKey = std::string(SaveKeys::CurrentCoinsPrefix) + world;
  double earned = 0;
  const auto empty = [&] {
    earned += save.GetFloat(coinsKey, 0);
    save.SetFloat(coinsKey, 0);
    ledger.Emptied();
  };
  const auto run = [&](double seconds) {
    const long frames = std::lround(seconds * SimGame::kFramesPerSecond);
    for (long f = 1; f <= frames; ++f) {
      ledger.NextFrame();
      session.Tick(SimGame::kStep);
      if (f % SimGame::kFramesPerSecond == 0) empty();
      if (f % (60 * SimGame::kFramesPerSecond) == 0) engine::Debug::Clear();
    }
    empty();
  };
  run(options.warmupSeconds);
  earned = 0;
  ledger.StartCounting();
  run(options.seconds);
  coinEvent.Remove(subscription);
  session.Quit();
  IncomeProbeResult result;
  if (options.seconds > 0) {
    const double minutes = options.seconds / 60;
    result.perMinute = earned / minutes;
    result.parkPerMinute = ledger.park_ / minutes;
    result.cityPerMinute = ledger.city_ / minutes;
    result.endPointPerMinute = ledger.endPoint_ / minutes;
  }
  return result;
}

}  // namespace sim
