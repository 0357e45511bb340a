// Stores and measures the moment the player left: the date text "yyyy-MM-dd HH:mm:ss" under a
// saved key, and the span from such a moment to now. The real date comes from the clock service.
#pragma once

#include <string_view>

#include "engine/core/DateTime.h"

class TimerSpans {
 public:
  static TimerSpans& Instances();

  void SaveDateTime(std::string_view key, engine::DateTime time);
  // The saved moment; now (to the second) when nothing is saved. A text that does not read as a
  // date also gives now, with one warning naming the text, so the absence measures as none.
  engine::DateTime GetDateTime(std::string_view key);
  // |time - now|, logged as "resume  List  D   H  M".
  engine::TimeSpan TimerDuration(engine::DateTime time);
};
