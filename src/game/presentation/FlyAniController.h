// Coin flights to the counter and rising coin labels. This first version has both only as a
// record: each ShowCoinsAnim and ShowCoinsUpAnim is kept, so the game and its tests can see
// what the player was told; the flights themselves (a pool of coins curving onto the counter)
// and the label (a template drifting to "CoinsEndPoint") come with the coin counter.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Math.h"

class FlyAniController {
 public:
  // How many labels the record keeps (the newest); coinsUpCount() counts them all.
  static constexpr std::size_t kHistoryLimit = 1000;

  // The single controller, made on first use (and again after a static reset).
  static FlyAniController& Instance();

  // A coin flight to the counter from the world point `canvasPosition`, standing for
  // `coinsAdded` coins.
  void ShowCoinsAnim(const engine::Vector3& canvasPosition, int coinsAdded);
  // One rising coin label with the text `coinsUpcount`.
  void ShowCoinsUpAnim(const std::string& coinsUpcount);

  struct CoinFlight {
    engine::Vector3 from{0, 0, 0};
    int coins = 0;
  };
  const std::deque<CoinFlight>& coinFlights() const { return coinFlights_; }
  std::int64_t coinFlightCount() const { return coinFlightCount_; }

  const std::deque<std::string>& coinsUpShown() const { return coinsUpShown_; }
  std::int64_t coinsUpCount() const { return coinsUpCount_; }

 private:
  std::deque<std::string> coinsUpShown_;
  std::int64_t coinsUpCount_ = 0;
  std::deque<CoinFlight> coinFlights_;
  std::int64_t coinFlightCount_ = 0;
};
