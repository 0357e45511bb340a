// Coin flights to the counter and rising coin labels. This first version has both only as
// records: each ShowCoinsAnim and ShowCoinsUpAnim is kept, so the game and its tests can see
// what the player was shown; the flights themselves (a burst of coins curving onto the counter)
// and the labels (a template drifting to "CoinsEndPoint") come with the coin counter.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Math.h"

class FlyAniController {
 public:
  // How many entries each record keeps (the newest); the counts count them all.
  static constexpr std::size_t kHistoryLimit = 1000;

  // One coin flight asked for: where it starts and the amount it stands for.
  struct Flight {
    engine::Vector3 canvasPosition;
    int coinsAdded = 0;
  };

  // The single controller, made on first use (and again after a static reset).
  static FlyAniController& Instance();

  // A burst of coins from the world point `canvasPosition` to the coin counter, standing for
  // `coinsAdded` coins.
  void ShowCoinsAnim(const engine::Vector3& canvasPosition, int coinsAdded);
  // One rising coin label with the text `coinsUpcount`.
  void ShowCoinsUpAnim(const std::string& coinsUpcount);

  const std::deque<Flight>& flightsShown() const { return flightsShown_; }
  std::int64_t flightCount() const { return flightCount_; }
  const std::deque<std::string>& coinsUpShown() const { return coinsUpShown_; }
  std::int64_t coinsUpCount() const { return coinsUpCount_; }

 private:
  std::deque<Flight> flightsShown_;
  std::int64_t flightCount_ = 0;
  std::deque<std::string> coinsUpShown_;
  std::int64_t coinsUpCount_ = 0;
};
