// The front end's view of the scene's sound.
#include "engine/present/FrontEndFeed.h"

namespace engine {

float FrontEndFeed::MusicVolume() const {
  const AudioSource* src = music.get();
  if (!src || !src->isActiveAndEnabled()) return 0;
  return src->effectiveVolume();
}

void FrontEndFeed::Started(const AudioSource& source) {
  if (&source == music.get() || cueCount_ >= kCueLimit) return;
  Cue& c = cues_[cueCount_++];
  c.clip = source.clip;
  c.volume = source.effectiveVolume();
}

}  // namespace engine
