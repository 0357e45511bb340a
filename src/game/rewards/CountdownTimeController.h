// The minute reward's countdown: while its time runs, every coin payout of the park and the
// city is doubled. For now this holds only the flag the payouts read, Off; the countdown, the
// offers and the label come with the timed rewards.
#pragma once

#include "engine/core/Component.h"

class CountdownTimeController : public engine::Component {
 public:
  // True while the double income runs.
  static bool Off;
};
