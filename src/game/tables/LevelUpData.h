// One level-up: the progress coins that fill its bar and the coins a plain and a video level-up
// pay. A plain record, filled once by its loader at start-up and only read afterwards.
#pragma once

#include <cstdint>

struct LevelUpData {
  std::int32_t LV = 0;
  std::int64_t LvExpectedReward = 0;  // coins of a plain level-up
  std::int64_t LvRewardTimes = 0;     // coins of a level-up through a rewarded video
  std::int64_t LvExperience = 0;      // progress coins that fill the level-up bar
};
