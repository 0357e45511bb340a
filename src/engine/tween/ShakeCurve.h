// The offsets of one shake: a zig-zag of random kicks that starts and ends at zero. A price label
// that shakes when the player cannot pay, or a counter that jolts, is moved by these offsets
// from where it stood, so a shake always hands the object back where it found it.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Rng;

class ShakeCurve {
 public:
  // About `vibrato` kicks per second over `duration` (at least two). Each kick points roughly
  // away from the previous one, turned by up to `randomness` degrees; its size per axis is
  // `strength`, shrinking to nothing towards the end when `fadeOut` is set. Axes with zero
  // strength are never moved. Storage is reused between builds.
  void Build(float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
             Rng& rng);
  // The offset at progress t in [0, 1] (clamped): zero at 0 and at 1.
  Vector3 OffsetAt(float t) const;
  int kickCount() const { return offsets_.empty() ? 0 : static_cast<int>(offsets_.size()) - 2; }

 private:
  std::vector<Vector3> offsets_;  // offsets_[0] and offsets_.back() are zero
};

}  // namespace engine
