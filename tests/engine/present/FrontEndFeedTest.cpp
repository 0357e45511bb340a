// The front-end feed: the music plays at its source's volume while the source is on, and is
// silent without one.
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

}  // namespace
