// What the scene tells a front end beyond its objects' looks: today, which audio source carries
// the game's music. The scene builder names the source; the game switches its sound by enabling
// and disabling that source, and the front end plays the music at the volume the source has
// while it is on. So a front end reads this one record of the scene and no game object.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/present/AudioSource.h"

namespace engine {

class FrontEndFeed : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;

  // The game's music and sound source; none: the front end stays silent.
  Ref<AudioSource> music;

  // The music's volume now: 0 while there is no source, it is off (or on an inactive object) or
  // muted.
  float MusicVolume() const;
};

}  // namespace engine
