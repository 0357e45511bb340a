// Coin balance, progress coins, their change reports and the coin display form.
#include "game/economy/CoinsController.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "engine/core/StaticRegistry.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SavedRange.h"

namespace {
std::unique_ptr<CoinsController> g_instance;

// Both figures are money: a saved value that is not a finite number reads as 0, one below 0 as
// 0, each with a log line (the save may come from anywhere; the game must go on). Money's range
// (SaveKeyRanges) does not depend on the tables.
float ReadMoney(const std::string& key) {
  return SavedRange::ReadFloat(key, SavedLevelLimits{});
}

// Fixed point with two decimals and '.' as separator. A value exactly halfway between two
// hundredths (only eighths are: 0.125, 0.375 ...) rounds away from zero, as money is usually
// shown; everything else rounds to the nearest hundredth of its exact value.
std::string FormatF2(double v) {
  double frac = std::abs(v * 8 - std::trunc(v * 8));  // v * 8 is exact
  if (std::isfinite(v) && frac == 0) {
    double eighths = std::fmod(std::abs(v) * 8, 2);  // odd eighths are the halfway ones
    if (eighths == 1)
      v = std::nextafter(v, v > 0 ? std::numeric_limits<double>::infinity()
                                  : -std::numeric_limits<double>::infinity());
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string text(buf);
  if (text == "-0.00") text = "0.00";  // a negative zero or a tiny loss is no debt on screen
  return text;
}
}  // namespace

ENGINE_STATIC_RESET(CoinsController_Instance, [] { g_instance.reset(); });

CoinsController& CoinsController::Instance() {
  if (!g_instance) g_instance = std::make_unique<CoinsController>();
  return *g_instance;
}

float CoinsController::Coins() {
  _coins = ReadMoney(SaveKeys::World(coinsDateKey));
  RaiseChange(_coins);
  return _coins;
}

void CoinsController::SetCoins(float value) {
  if (value == _coins) return;
  _coins = value <= 0 ? 0 : value;
  engine::Services::Save().SetFloat(SaveKeys::World(coinsDateKey), _coins);
  RaiseChange(_coins);
}

float CoinsController::TempCoins() {
  _tempcoins = ReadMoney(SaveKeys::World(SaveKeys::PercentPrefix));
  return _tempcoins;
}

void CoinsController::SetTempCoins(float value) {
  _tempcoins = value;
  engine::Services::Save().SetFloat(SaveKeys::World(SaveKeys::PercentPrefix), value);
}

void CoinsController::IncreaseCoins(float count, bool refreshCounters) {
  SetCoins(Coins() + count);
  if (refreshCounters) RaiseChange(Coins());
}

void CoinsController::DecreaseCoins(float count, bool refreshCounters) {
  SetCoins(Coins() - count);
  Coins();
  if (refreshCounters) RaiseChange(Coins());
}

void CoinsController::RaiseChange(float coins) {
  if (CoinsCounterChangeEvent.HasListeners()) CoinsCounterChangeEvent.Raise(coins);
}

std::string CoinsController::GetCoinUnitNumber(float count) {
  // Widened first: the scaled forms are worked out in double, as the display always did.
  double c = count;
  if (count <= 0) return FormatF2(c);
  if (count < 1000) return FormatF2(c) + "K";
  if (count < 1000000) return FormatF2(c * 0.001) + "M";
  if (count < 1000000000) return FormatF2(c * 0.000001) + "B";
  return "999999";  // a billion or more, and not a number (every comparison above failed)
}
