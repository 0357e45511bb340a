// The UFO: when it flies and for how long, its path carrying on between flights, losing the
// ready video, and its reward: paid once, after the UFO is gone, only for its own video.
#include <gtest/gtest.h>

#include "RewardsFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CoinsController.h"
#include "game/presentation/FlyAniController.h"
#include "game/rewards/UFO.h"
#include "game/rewards/UFOController.h"
#include "game/tables/DataController.h"

namespace {

class UFORewardTest : public testsupport::RewardsFixture {
 protected:
  UFORewardTest() {
    // Level-up 4 pays 32 coins for a plain level-up.
    store.SetInt("CurrentLv", 4);
    DataController::Instance().levelUpDatas.Add(4, {4, 32, 96, 79});
  }
  bool Flying() { return Obj("UFO").activeSelf(); }
  UFOController& Controller() { return *UFOController::Instance; }
  UFO& Saucer() { return Get<UFO>("UFO"); }
  float Coins() { return CoinsController::Instance().Coins(); }
  engine::Vector3 At() { return Obj("UFO").transform().localPosition(); }
  // The first flight of a fresh wait: the 31st ready tick.
  void ToFlight() {
    Seconds(30);
    ASSERT_FALSE(Flying());
    Frames(1);
    ASSERT_TRUE(Flying());
  }
};

TEST_F(UFORewardTest, FliesAfter31ReadyTicksFor16AndCarriesOnAlongItsPath) {
  EXPECT_EQ(Controller().gameTime(), 30);
  ToFlight();
  EXPECT_FALSE(UFOController::UFOOff);
  const engine::Vector3 start = At();
  Seconds(15);
  EXPECT_TRUE(Flying());
  Seconds(1);
  EXPECT_FALSE(Flying());
  EXPECT_TRUE(UFOController::UFOOff);
  const engine::Vector3 stopped = At();
  EXPECT_NE(stopped, start) << "it flew";

  Seconds(30);
  EXPECT_FALSE(Flying());
  EXPECT_EQ(At(), stopped) << "paused while hidden";
  Seconds(1);
  EXPECT_TRUE(Flying());
  // One frame along from where the last flight stopped, nowhere near the path's start.
  EXPECT_LT(glm::length(At() - stopped), 50.0f);
  EXPECT_GT(glm::length(At() - start), 200.0f);
}

TEST_F(UFORewardTest, LosingTheReadyVideoHidesItInThatFrameAndRestartsTheWait) {
  ToFlight();
  Seconds(3);
  ads.videoReady = false;
  Frames(1);
  EXPECT_FALSE(Flying());
  EXPECT_EQ(Controller().gameTime(), 30);
  Seconds(60);
  EXPECT_FALSE(Flying()) << "never shown without a ready video";
  ads.videoReady = true;
  Frames(1);
  Seconds(30);
  EXPECT_FALSE(Flying());
  Frames(1);
  EXPECT_TRUE(Flying());
}

TEST_F(UFORewardTest, ATappedUFOsWatchedVideoPaysTheLevelUpRewardOnceAfterItIsGone) {
  ToFlight();
  PlayVideoVia("UFO");
  // While the video plays no video is ready: the UFO is hidden, its reward still pending.
  Frames(3);
  EXPECT_FALSE(Flying());
  EXPECT_TRUE(Saucer().rewardPending());
  Watch();
  EXPECT_EQ(Coins(), 32);
  ASSERT_EQ(FlyAniController::Instance().flightsShown().size(), 1u);
  EXPECT_EQ(FlyAniController::Instance().flightsShown()[0].coinsAdded, 100);
  EXPECT_EQ(FlyAniController::Instance().flightsShown()[0].canvasPosition,
            Obj("CoinsAnimPoint").transform().position());
  EXPECT_EQ(EventCount("rewardvideo_ufo"), 1);
  EXPECT_TRUE(UFOController::UFOOff);
  EXPECT_EQ(Controller().gameTime(), 30);

  // A later UFO video that the UFO did not ask for pays nothing.
  Frames(1);
  ASSERT_TRUE(SolimHelper::Solim_PlayVideoAD(WatchVedioType::UFOReward));
  Watch();
  EXPECT_EQ(Coins(), 32);
  EXPECT_EQ(EventCount("rewardvideo_ufo"), 1);
}

TEST_F(UFORewardTest, AClosedOrFailedVideoPaysNothingAndTheNextFlightPaysOnce) {
  for (bool closed : {true, false}) {
    ToFlight();
    PlayVideoVia("UFO");
    Frames(2);
    if (closed) {
      CloseEarly();
    } else {
      ads.videoReady = true;  // accepted, then it could not be shown: no report at all
    }
    Frames(1);
    EXPECT_EQ(Coins(), 0) << closed;
    EXPECT_EQ(EventCount("rewardvideo_ufo"), 0) << closed;
  }
  // Shown again with the old video still outstanding, its next video pays once.
  ToFlight();
  PlayVideoVia("UFO");
  Frames(2);
  Watch();
  EXPECT_EQ(Coins(), 32);
  EXPECT_EQ(EventCount("rewardvideo_ufo"), 1);
}

TEST_F(UFORewardTest, AFingerOnTheUFOReachesItThroughTheUIHitTest) {
  ToFlight();
  Frames(1);
  const engine::Rect r = Get<engine::RectTransform>("UFO").GetWorldRect();
  const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
  engine::InputState& input = scene->input();
  input.PressPointer(at);
  input.touches.push_back({0, at, {0, 0}, engine::TouchPhase::Began});
  Frames(1);
  input.ReleasePointer();
  for (auto& t : input.touches) t.phase = engine::TouchPhase::Ended;
  Frames(1);
  EXPECT_TRUE(Saucer().rewardPending());
  EXPECT_EQ(SolimHelper::watchVedioType, WatchVedioType::UFOReward);
}

}  // namespace
