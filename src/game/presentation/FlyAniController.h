// Coin flights to the counter and rising coin labels. This first version has the rising label
// only as a record: each ShowCoinsUpAnim is kept, so the game and its tests can see what the
// player was told; the label itself (a template drifting to "CoinsEndPoint") and the coin
// flights come with the coin counter.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

class FlyAniController {
 public:
  // How many labels the record keeps (the newest); coinsUpCount() counts them all.
  static constexpr std::size_t kHistoryLimit = 1000;

  // The single controller, made on first use (and again after a static reset).
  static FlyAniController& Instance();

  // One rising coin label with the text `coinsUpcount`.
  void ShowCoinsUpAnim(const std::string& coinsUpcount);

  const std::deque<std::string>& coinsUpShown() const { return coinsUpShown_; }
  std::int64_t coinsUpCount() const { return coinsUpCount_; }

 private:
  std::deque<std::string> coinsUpShown_;
  std::int64_t coinsUpCount_ = 0;
};
