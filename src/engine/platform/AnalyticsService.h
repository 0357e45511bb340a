// The analytics service as the game sees it: the publisher's wrapper over attribution and event
// analytics. The game switches its debug mode, initialises it and starts tracking at start-up;
// RecordingAnalytics is the stand-in that keeps what it was asked.
#pragma once

namespace engine {

class AnalyticsService {
 public:
  AnalyticsService() = default;
  virtual ~AnalyticsService() = default;
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  virtual void SetDebugMode(bool on) = 0;
  virtual void Initialize() = 0;
  virtual void StartTracking() = 0;
};

}  // namespace engine
