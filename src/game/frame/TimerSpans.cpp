// Offline time texts and spans.
#include "game/frame/TimerSpans.h"

#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"

// Keeps moments as text in the save store and measures how far they lie from the clock's current
// time. A moment written by SaveDateTime is read back by GetDateTime and handed by the caller to
// TimerDuration.
TimerSpans& TimerSpans::Instances() {
  static TimerSpans instance;  // stateless, so nothing to reset between games
  return instance;
}

void TimerSpans::SaveDateTime(std::string_view key, engine::DateTime time) {
  engine::Services::Save().SetString(key, time.ToString());
}

engine::DateTime TimerSpans::GetDateTime(std::string_view key) {
  engine::DateTime now = engine::Services::GetClock().Now().TruncatedToSecond();
  // The default is the current time as text, so an absent key parses like a saved one and gives no
  // warning.
  std::string text = engine::Services::Save().GetString(key, now.ToString());
  if (auto parsed = engine::DateTime::Parse(text)) return *parsed;
  engine::Debug::LogWarning("TimerSpans: the saved time \"" + text + "\" under \"" +
                            std::string(key) + "\" is not a date; using the current time");
  return now;
}

engine::TimeSpan TimerSpans::TimerDuration(engine::DateTime time) {
  engine::DateTime now = engine::Services::GetClock().Now();
  // The absolute value keeps the span positive when the saved moment lies after now, as when the
  // device clock was set back.
  engine::TimeSpan span{std::llabs(time.ticks - now.ticks)};
  engine::Debug::Log("resume  List  " + std::to_string(span.Days()) + "   " +
                     std::to_string(span.Hours()) + "  " + std::to_string(span.Minutes()));
  return span;
}
