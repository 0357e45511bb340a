// The analytics service that works everywhere: it sends nothing anywhere and writes down every
// call it gets as one text line ("debug mode on", "initialise", "start tracking"), so a test or
// a scenario can check what the game asked of analytics and in which order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsService.h"

namespace engine {

class RecordingAnalytics final : public AnalyticsService {
 public:
  void SetDebugMode(bool on) override;
  void Initialize() override;
  void StartTracking() override;

  const std::vector<std::string>& calls() const { return calls_; }
  bool initialized() const { return initialized_; }
  bool tracking() const { return tracking_; }
  bool debugMode() const { return debugMode_; }

 private:
  std::vector<std::string> calls_;
  bool debugMode_ = false, initialized_ = false, tracking_ = false;
};

}  // namespace engine
