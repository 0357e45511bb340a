// The city speed boost and the tap boost: the vehicle's and the effects' speeds, the character
// venue's effect, the firework, and the two-tick countdown after the last tap.
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "engine/core/GameObject.h"
#include "engine/present/Animator.h"
#include "engine/present/ParticleSystem.h"
#include "game/city/CitysTimeCountDown.h"
#include "game/city/StreetConveyor.h"

namespace {

using citytest::CityFixture;

// Starts each test with a built city at speed level 4, tools level 6 and venue level 2, so that
// the wrong level's vehicle or effect would show up.
class BoostTest : public CityFixture {
 protected:
  // The levels go into the save before the city is built, and one frame runs so that the objects'
  // first steps are done before a test looks at them.
  void SetUp() override {
    CityFixture::SetUp();
    store.SetInt("m_iSpeedLv_World_1", 4);
    store.SetInt("m_iToolsLv_World_1", 6);
    store.SetInt("character_World_1", 2);
    Build();
    Frames(1);
  }
  // Levels count from 1 and the lists from 0: tools level 6 is entry 5, and Cheer takes a level
  // and subtracts one itself.
  engine::Animator& Vehicle() { return *Tools().PlayerAnim[5]; }
  engine::ParticleSystem& Cheer(int level) { return *Tools().particleSystem[level - 1].ps; }
  CitysTimeCountDown& Countdown() { return *parts.countdown; }
};

// Opens and closes the boost twice. Speeds build on q, the queue count of speed level 4: the
// vehicle runs at q + 2.5 boosted and falls back to q + 1, while the venue effect goes from q + 1
// back to 1.
TEST_F(BoostTest, TheBoostSpeedsTheCurrentVehicleTheStreetAndTheVenueEffect) {
  const float q = QueueCount(4);
  const float pace = World().conveyor->pace();
  Tools().AllCitySpeedOpen(fireworksType::white);
  EXPECT_FLOAT_EQ(CitysObjTools::TempCitySpeed, q + 0.015f);
  EXPECT_FLOAT_EQ(Vehicle().speed, q + 2.5f);
  EXPECT_FLOAT_EQ(Tools().PlayerAnim[0]->speed, 2) << "only the current tools level's vehicle";
  EXPECT_TRUE(Cheer(2).isPlaying()) << "the effect of the venue's level";
  EXPECT_FLOAT_EQ(Cheer(2).playbackSpeed(), q + 1);
  EXPECT_FALSE(Cheer(1).isPlaying());
  EXPECT_FALSE(Tools().Maxparticle->isPlaying()) << "the plain boost has no firework";
  // The street's pace is compared after a frame has run, against the value taken before the boost.
  Frames(1);
  EXPECT_GT(World().conveyor->pace(), pace) << "the street runs with the vehicle";

  Tools().AllCitySpeedClose();
  EXPECT_FLOAT_EQ(CitysObjTools::TempCitySpeed, 0);
  EXPECT_FLOAT_EQ(Vehicle().speed, q + 1);
  EXPECT_FALSE(Cheer(2).isPlaying());
  EXPECT_FLOAT_EQ(Cheer(2).playbackSpeed(), 1);
  EXPECT_TRUE(CitysObjTools::particleSystemTag);

  // Yellow is the kind that also sets off the firework, and closing must stop it again.
  Tools().AllCitySpeedOpen(fireworksType::yellow);
  EXPECT_TRUE(Tools().Maxparticle->isPlaying());
  Tools().AllCitySpeedClose();
  EXPECT_FALSE(Tools().Maxparticle->isPlaying());
}

TEST_F(BoostTest, ALevelWithoutAVehicleOrAVenueLevelWithoutAnEffectChangesNothingElse) {
  Tools().PlayerAnim[5] = nullptr;
  // Written after the build, so the boost must look up the venue level when it opens; with the old
  // level 2 an effect would play and the loop below would fail.
  store.SetInt("character_World_1", 9);  // beyond the stand's levels
  Tools().AllCitySpeedOpen(fireworksType::white);
  EXPECT_FLOAT_EQ(CitysObjTools::TempCitySpeed, QueueCount(4) + 0.015f);
  for (const auto& level : Tools().particleSystem) EXPECT_FALSE(level.ps->isPlaying());
  Tools().AllCitySpeedClose();
  EXPECT_TRUE(CitysObjTools::particleSystemTag);
}

// The boost still runs 0.3 seconds after the tap and is over by 0.55, when the vehicle must be
// back at its unboosted speed.
TEST_F(BoostTest, TheTapBoostEndsTwoTicksAfterTheLastTap) {
  Countdown().StartCarsSpeedOpen(fireworksType::white);
  EXPECT_TRUE(Countdown().boostRunning());
  Advance(0.3f);
  EXPECT_TRUE(Countdown().boostRunning()) << "one tick gone, one to go";
  Advance(0.25f);
  EXPECT_FALSE(Countdown().boostRunning());
  EXPECT_FLOAT_EQ(Vehicle().speed, QueueCount(4) + 1);
  EXPECT_FALSE(Cheer(2).isPlaying());
}

// Taps come 0.2 seconds apart for two seconds, far longer than one tap lasts, so each has to
// restart the countdown without replaying the effect. The last check falls 0.8 seconds after the
// final tap.
TEST_F(BoostTest, TapsKeepTheBoostGoingAndStartTheEffectOnce) {
  const auto plays = Cheer(2).playCount();
  for (int tap = 0; tap < 10; ++tap) {
    Countdown().StartCarsSpeedOpen(fireworksType::white);
    Advance(0.2f);
    ASSERT_TRUE(Countdown().boostRunning()) << tap;
  }
  EXPECT_EQ(Cheer(2).playCount(), plays + 1);
  Advance(0.6f);
  EXPECT_FALSE(Countdown().boostRunning());
}

}  // namespace
