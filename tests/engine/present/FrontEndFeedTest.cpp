// The front-end feed: the music plays at its source's volume while the source is on, and is
// silent without one; every other source that starts leaves its clip for the front end.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/present/AudioSource.h"
#include "engine/present/FrontEndFeed.h"
#include "support/SceneFixture.h"

namespace {

using FrontEndFeedTest = testsupport::SceneFixture;

TEST_F(FrontEndFeedTest, TheMusicIsHeardWhileItsSourceIsOnAndUnmuted) {
  engine::FrontEndFeed& feed = scene->System<engine::FrontEndFeed>();
  EXPECT_EQ(feed.MusicVolume(), 0) << "no source named";
  engine::GameObject& obj = scene->CreateObject("Audio");
  auto* music = obj.AddComponent<engine::AudioSource>();
  music->volume = 0.7f;
  feed.music = music;
  Frames(1);
  EXPECT_FLOAT_EQ(feed.MusicVolume(), 0.7f);
  music->mute = true;
  EXPECT_EQ(feed.MusicVolume(), 0);
  music->mute = false;
  music->SetEnabled(false);  // how the game switches its sound off
  EXPECT_EQ(feed.MusicVolume(), 0);
  music->SetEnabled(true);
  obj.SetActive(false);
  EXPECT_EQ(feed.MusicVolume(), 0);
  scene->Destroy(&obj);
  Frames(1);
  EXPECT_EQ(feed.MusicVolume(), 0) << "the source is gone";
}

TEST_F(FrontEndFeedTest, StartedSoundsWaitForTheFrontEndButNotTheMusic) {
  engine::FrontEndFeed& feed = scene->System<engine::FrontEndFeed>();
  engine::GameObject& obj = scene->CreateObject("Sounds");
  auto* music = obj.AddComponent<engine::AudioSource>();
  music->clip = "theme";
  feed.music = music;
  auto* chime = obj.AddComponent<engine::AudioSource>();
  chime->clip = "coin";
  chime->volume = 0.5f;
  chime->playOnAwake = false;
  Frames(1);
  feed.ClearCues();
  music->Play();
  chime->Play();
  ASSERT_EQ(feed.cueCount(), 1u) << "the music is not an effect";
  EXPECT_EQ(feed.cue(0).clip, "coin");
  EXPECT_FLOAT_EQ(feed.cue(0).volume, 0.5f);
  feed.ClearCues();
  for (std::size_t i = 0; i < engine::FrontEndFeed::kCueLimit + 5; ++i) chime->Play();
  EXPECT_EQ(feed.cueCount(), engine::FrontEndFeed::kCueLimit) << "a burst is cut, not grown";
  feed.ClearCues();
  chime->SetEnabled(false);
  chime->Play();  // ignored with a warning: a switched-off source is silent
  EXPECT_EQ(feed.cueCount(), 0u);
}

}  // namespace
