// What a reward button remembers of the rewarded video it started, so that it pays for that
// video and no other. The hub hands every reward listener the type of the video started last,
// so a listener cannot tell by the type alone whether the video was its own: two minute offers
// share one type, and a video closed early leaves its asker waiting. The hub counts every
// video it starts; a broadcast belongs to this ask when no other video has started since.
#pragma once

#include <cstdint>

#include "game/platform/SolimHelper.h"

class RewardVideoAsk {
 public:
  // After Solim_PlayVideoAD started this button's video.
  void Started() {
    count_ = SolimHelper::VedioPopAdCount;
    pending_ = true;
  }
  // A broadcast now pays this ask's video: it was the last video started.
  bool IsCurrent() const { return pending_ && SolimHelper::VedioPopAdCount == count_; }
  bool pending() const { return pending_; }
  void Clear() { pending_ = false; }

 private:
  std::int32_t count_ = 0;
  bool pending_ = false;
};
