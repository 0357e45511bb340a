// The two money figures of the current world: the coin balance the player earns and spends, and
// the progress coins that fill the level-up bar. Both live in the save store under world-scoped
// keys and are read from it at every access, so a world switch takes effect at the next read.
// Every read of the balance also tells the coin change event, which keeps the coin counter on
// screen current; and GetCoinUnitNumber gives every coin amount the game shows its unit suffix.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Multicast.h"

// What a subscriber of the coin change event is given: the balance.
using CoinEventHandler = std::function<void(float coinsCount)>;

class CoinsController {
 public:
  // Prefix of the balance's saved key ("currentCoins_World_1").
  static constexpr const char* coinsDateKey = "currentCoins_";

  // The shared controller, made on first use (and again after a static reset).
  static CoinsController& Instance();

  // Reads the current world's balance (0 when none is saved) and reports it to the event. A
  // saved balance that is not a finite number, or is below 0, reads as 0 (with a log line).
  float Coins();
  // A write of the value last read or written does nothing. Otherwise the value (0 instead of
  // anything 0 or less: a balance is never negative) is saved and reported to the event.
  void SetCoins(float value);
  // The current world's progress coins toward the next level-up; no event, no clamping on
  // writes. A read holds the saved figure to a finite number of at least 0, like the balance.
  float TempCoins();
  void SetTempCoins(float value);

  // Subscribers receive the balance. A report is "this is the balance now", not "it changed":
  // every read of Coins reports, and one purchase reports several times.
  engine::Multicast<float> CoinsCounterChangeEvent;

  // Adds `count` to the balance. Callers pass true for refreshCounters, which reports the new
  // balance twice more so every counter ends on it.
  void IncreaseCoins(float count, bool refreshCounters);
  // Takes `count` off the balance; more than the balance leaves exactly 0.
  void DecreaseCoins(float count, bool refreshCounters);

  // The display form of a coin amount, two decimals with '.' as the separator whatever the
  // machine's locale. The suffixes sit one step above the usual ones, as the game has always
  // shown them: below a thousand "K" (12.5 -> "12.50K"), thousands "M" (1500 -> "1.50M"),
  // millions "B"; 0 or less has no suffix ("0.00"); a billion or more, or not a number,
  // shows "999999".
  static std::string GetCoinUnitNumber(float count);

 private:
  void RaiseChange(float coins);

  float _coins = 0;
  float _tempcoins = 0;
};
