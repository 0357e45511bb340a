// Sound sources: switching them on and off, clips that end, and muting.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/present/AudioSource.h"
#include "support/SceneFixture.h"

namespace {

using engine::AudioSource;

// Builds sound sources and checks when they count as playing. Being enabled decides whether a
// source can play at all, while muting changes only its effective volume. Clips with a length run
// on scene time, and a length of 0 with looping is used for a source that simply stays on.
class AudioSources : public testsupport::SceneFixture {
 protected:
  AudioSource* Make(bool playOnAwake, float clipLength, bool loop) {
    // Settings are filled in while the scope is open, so playOnAwake is in place when the source
    // wakes.
    engine::Scene::BuildScope build(*scene);
    auto* s = scene->CreateObject("music").AddComponent<AudioSource>();
    s->clip = "theme";
    s->playOnAwake = playOnAwake;
    s->clipLength = clipLength;
    s->loop = loop;
    return s;
  }
};

TEST_F(AudioSources, DisablingSilencesAndEnablingReplays) {
  AudioSource* s = Make(true, 0, true);
  EXPECT_TRUE(s->isPlaying());
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  const std::size_t mark = engine::Debug::Mark();
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(engine::Debug::Since(mark).size(), 1u) << "playing a disabled source is reported";
  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying());
  // The start on waking and the one on enabling count; the refused Play does not.
  EXPECT_EQ(s->playCount(), 2);

  s->mute = true;
  EXPECT_TRUE(s->isPlaying()) << "muted is still playing";
  EXPECT_EQ(s->effectiveVolume(), 0);
}

TEST_F(AudioSources, ClipsOfKnownLengthEndUnlessLooping) {
  AudioSource* once = Make(false, 1, false);
  AudioSource* looped = Make(false, 1, true);
  once->Play();
  looped->Play();
  Advance(1.5f);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
  // After 1.5 s, a looping 1 s clip has wrapped to 0.5 s.
  EXPECT_NEAR(looped->time(), 0.5f, 0.02f);
}

}  // namespace
