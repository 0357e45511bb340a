// The game's short sound effects, made here from a few oscillators and a noise source rather
// than loaded from files: a coin's chime, a purchase's rising ring, a build's whoosh and
// fireworks, a level-up's fanfare, a splash, the UFO's warble, a popup's soft tap, a refused
// purchase's low buzz and a tapped stage's pop. Each clip is rendered once at the device's rate
// into a buffer of mono samples within -1..1; the mixer plays them over the music.
#pragma once

#include <string_view>
#include <vector>

namespace app {

class SoundEffects {
 public:
  explicit SoundEffects(int sampleRate);

  int sampleRate() const { return sampleRate_; }
  // The clip of that name, or nullptr for a name the game has no sound for (the music's own
  // source, a clip made elsewhere).
  const std::vector<float>* Find(std::string_view name) const;

  // The names it makes, for tools and tests.
  static const std::vector<std::string_view>& Names();

 private:
  int sampleRate_;
  std::vector<std::vector<float>> clips_;  // in the order of Names()
};

}  // namespace app
