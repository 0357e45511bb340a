// One offline reward step: the seconds away it needs and the coins it pays, plain and after a
// rewarded video. A plain record, filled once by its loader at start-up and only read afterwards.
#pragma once

#include <cstdint>

struct OfflineRewardData {
  int Id = 0;
  float Timer = 0;  // seconds away; the step is passed only when the absence is longer
  float OfflineBaseReward = 0;
  float OfflineReward = 0;
};
