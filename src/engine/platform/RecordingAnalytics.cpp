// The recording analytics stand-in.
#include "engine/platform/RecordingAnalytics.h"

namespace engine {

// Each call sets its flag and appends a fixed text to calls_, so the list also shows the order of
// the calls.
void RecordingAnalytics::SetDebugMode(bool on) {
  debugMode_ = on;
  calls_.push_back(on ? "debug mode on" : "debug mode off");
}

void RecordingAnalytics::Initialize() {
  initialized_ = true;
  calls_.push_back("initialise");
}

void RecordingAnalytics::StartTracking() {
  tracking_ = true;
  calls_.push_back("start tracking");
}

}  // namespace engine
