// Particle effects: when they end, how speed and looping change that, and what play, pause,
// stop, clear and switching the object off do.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/present/ParticleSystem.h"
#include "support/SceneFixture.h"

namespace {

using engine::ParticleSystem;

// Starts effects in a fixture scene, moves scene time on and checks the state and clock they
// report. Effect builds each one, optionally under a parent, and sets its length and looping
// before a frame has run. The parameterized tests check when an effect ends; the others walk a
// single effect, or a parent and its child, through a sequence of calls where each check builds on
// the state left by the one before.
class Particles : public testsupport::SceneFixture {
 protected:
  ParticleSystem* Effect(float duration, bool loop, engine::Transform* parent = nullptr) {
    auto* ps = scene->CreateObject("fx", parent).AddComponent<ParticleSystem>();
    ps->main.duration = duration;
    ps->main.loop = loop;
    return ps;
  }
};

// Both times are scene seconds, not effect time. A 1 s effect at speed 2 ends at 0.5, so it is
// checked at 0.45 and 0.55; at speed 0.5 it ends at 2, checked at 1.9 and 2.05.
struct EndCase {
  const char* name;
  float duration;
  bool loop;
  float speed;
  float stillPlayingAt;
  float stoppedBy;  // < 0: never
};
// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class ParticleEnds : public Particles, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ParticleEnds, EndsAfterItsDurationAtItsSpeedUnlessLooping) {
  const EndCase& c = GetParam();
  ParticleSystem* ps = Effect(c.duration, c.loop);
  ps->SetPlaybackSpeed(c.speed);
  EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
  Advance(c.stillPlayingAt);
  EXPECT_TRUE(ps->isPlaying());
  if (c.stoppedBy < 0) {
    // After 0.95 + 10 seconds elapsed() has counted on to about 10.95, while time() has wrapped
    // and stays below the 1 s duration.
    Advance(10);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_LT(ps->time(), c.duration) << "a loop wraps its cycle";
    EXPECT_GT(ps->elapsed(), 10.0f);
  } else {
    // Advance takes a span, not a moment: 1.05 − 0.95 moves on by the last 0.1 s.
    Advance(c.stoppedBy - c.stillPlayingAt);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->isPlaying());
  }
}

INSTANTIATE_TEST_SUITE_P(Particles, ParticleEnds,
                         ::testing::Values(EndCase{"OneShot", 1, false, 1, 0.95f, 1.05f},
                                           EndCase{"TwiceAsFast", 1, false, 2, 0.45f, 0.55f},
                                           EndCase{"HalfSpeed", 1, false, 0.5f, 1.9f, 2.05f},
                                           EndCase{"Looping", 1, true, 1, 0.95f, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Particles, PlayPauseStopClear) {
  ParticleSystem* ps = Effect(2, false);
  Frames(30);
  ps->Play();
  EXPECT_NEAR(ps->time(), 0.5f, 1e-3) << "Play on a playing effect carries on";

  ps->Pause();
  Frames(30);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_NEAR(ps->time(), 0.5f, 1e-3);
  ps->Play();
  Frames(15);
  EXPECT_NEAR(ps->time(), 0.75f, 1e-3) << "resumed where it paused";

  ps->Clear();
  EXPECT_TRUE(ps->isPlaying()) << "clearing does not stop emitting";
  EXPECT_EQ(ps->sinceClear(), 0);

  ps->Stop();
  EXPECT_TRUE(ps->isStopped());
  Frames(30);
  EXPECT_EQ(ps->time(), 0);
  ps->Play();
  Frames(15);
  EXPECT_NEAR(ps->time(), 0.25f, 1e-3) << "from stopped it starts over";
  // Play was called three times, yet the count is 2: carrying on or resuming is not counted like a
  // fresh start.
  EXPECT_EQ(ps->playCount(), 2);
}

TEST_F(Particles, InactiveObjectsDoNotPlay) {
  ParticleSystem* ps = Effect(5, true);
  ps->gameObject().SetActive(false);
  EXPECT_TRUE(ps->isStopped()) << "switching the object off stops the effect";
  ps->Play();
  EXPECT_TRUE(ps->isStopped()) << "an inactive effect cannot play";
  // Turned off before the object comes back, so that activation alone leaves the effect stopped.
  ps->main.playOnAwake = false;
  ps->gameObject().SetActive(true);
  EXPECT_TRUE(ps->isStopped());
  ps->main.playOnAwake = true;
  // The flag acts at activation, so the object has to go off and on again for the new value to
  // show.
  ps->gameObject().SetActive(false);
  ps->gameObject().SetActive(true);
  EXPECT_TRUE(ps->isPlaying()) << "play-on-awake starts it on every activation";
}

TEST_F(Particles, ChildEffectsFollowTheirParentUnlessAskedNotTo) {
  ParticleSystem* parent = Effect(5, true);
  ParticleSystem* child = Effect(5, true, &parent->transform());
  parent->Stop();
  EXPECT_TRUE(child->isStopped());
  // The false leaves children out, so the child stays stopped; the plain Play() below includes it.
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_TRUE(child->isStopped());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
}

}  // namespace
