// The speed reward's controller. For now this holds only the flag the city's status tips read,
// MaxSpeedTag; the offer cycle, the video grant and the park boost come with the timed rewards.
#pragma once

#include "engine/core/Component.h"

class SpeedRewardController : public engine::Component {
 public:
  // True from the grant of the speed reward until its boost has ended.
  static bool MaxSpeedTag;
};
