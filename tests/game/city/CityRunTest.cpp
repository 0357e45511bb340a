// The city left to run for ten minutes at garbage levels 1, 5 and 20: blocks come and go under
// their ten names, every piece the vehicle touches at or below the garbage level pays Capacity
// exactly one second after the touch, every piece above it stays on the street and never pays,
// and the scene does not grow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "CityFixture.h"
#include "engine/core/GameObject.h"
#include "game/economy/CoinsController.h"

namespace {

using citytest::CityFixture;

// A live block and which of its pieces the vehicle has touched.
struct Watched {
  engine::Ref<engine::GameObject> block;
  std::vector<CitysGarbageItem*> pieces;
  std::vector<engine::Vector3> sizes;
  std::vector<bool> touched;
};

class CityRunTest : public CityFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CityRunTest, TenMinutesOfSweepingPayWhatTheGarbageLevelAllows) {
  const int level = GetParam();
  store.SetInt("m_iGarbagelv_World_1", level);
  Build();
  constexpr float kRunDt = 1.0f / 30;
  const float capacity = Capacity(1);
  std::vector<Watched> watched;
  std::deque<double> dues;  // when each sweep must have paid
  std::size_t paid = 0, sweeps = 0, skips = 0;
  std::vector<std::string> made;
  std::size_t firstHalfMost = 0, secondHalfMost = 0;

  for (int frame = 0; scene->time().time < 600; ++frame) {
    scene->Tick(kRunDt);
    const double now = scene->time().time;
    // Follow the street's blocks.
    std::erase_if(watched, [](const Watched& w) { return !w.block; });
    for (const auto& b : Tools().CitysListPool) {
      if (std::any_of(watched.begin(), watched.end(),
                      [&](const Watched& w) { return w.block == b; })) {
        continue;
      }
      Watched w{b, b->GetComponentsInChildren<CitysGarbageItem>(true), {}, {}};
      for (auto* p : w.pieces) w.sizes.push_back(p->transform().localScale());
      w.touched.assign(w.pieces.size(), false);
      watched.push_back(std::move(w));
      made.push_back(b->name);
    }
    // New touches, and what the pieces touched before look like now.
    for (Watched& w : watched) {
      for (std::size_t i = 0; i < w.pieces.size(); ++i) {
        CitysGarbageItem& piece = *w.pieces[i];
        const bool above = piece.garbageLv > level;
        if (!w.touched[i] && !Box(piece).enabled()) {
          w.touched[i] = true;
          if (above) {
            ++skips;
          } else {
            ++sweeps;
            dues.push_back(now + 1);
          }
        }
        if (w.touched[i] && above) {
          ASSERT_EQ(piece.transform().localScale(), w.sizes[i]) << "a piece above stays as it was";
        }
      }
    }
    // Payouts: exactly the sweeps of a second ago, Capacity each.
    const float coins = CoinsController::Instance().Coins();
    const auto owed = [&](double t) {
      return static_cast<std::size_t>(
          std::count_if(dues.begin(), dues.end(), [&](double due) { return due <= t; }));
    };
    paid = static_cast<std::size_t>(std::lround(coins / capacity));
    // Float sums drift a little; a payout more or less is a whole Capacity.
    ASSERT_NEAR(coins, static_cast<float>(paid) * capacity, capacity / 4) << "at " << now;
    ASSERT_GE(paid, owed(now - 1e-3)) << "a payout is late at " << now;
    ASSERT_LE(paid, owed(now + 1e-3)) << "a payout is early at " << now;
    (now < 300 ? firstHalfMost : secondHalfMost) =
        std::max(now < 300 ? firstHalfMost : secondHalfMost, scene->objectCount());
  }

  EXPECT_GT(sweeps, 0u);
  EXPECT_EQ(paid + static_cast<std::size_t>(Cleaner().pendingPayouts()), sweeps)
      << "every sweep has paid or is waiting its second";
  if (level < 20) {
    EXPECT_GT(skips, 0u) << "the street holds pieces above level " << level;
  } else {
    EXPECT_EQ(skips, 0u) << "level 20 sweeps everything";
  }
  ASSERT_GE(made.size(), 20u);
  for (std::size_t i = 0; i < made.size(); ++i) {
    ASSERT_EQ(made[i], "citys_" + std::to_string(i % 10)) << i;
  }
  EXPECT_LT(secondHalfMost, firstHalfMost + 150) << "the scene stays the same size";
}

INSTANTIATE_TEST_SUITE_P(GarbageLevels, CityRunTest, ::testing::Values(1, 5, 20),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
