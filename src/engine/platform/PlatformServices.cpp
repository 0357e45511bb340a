// The platform service slots.
#include "engine/platform/PlatformServices.h"

#include <stdexcept>

namespace engine {
namespace {
// Holds one process-wide pointer per service, set by the host and read through the accessors. Ads,
// Analytics and Java throw std::logic_error while their slot is empty, so the setters have to run
// before the first use. The slots are plain globals without a lock.
AdService* g_ads = nullptr;
AnalyticsService* g_analytics = nullptr;
JavaBridge* g_java = nullptr;
TraceRecorder* g_traces = nullptr;
NetworkReachability g_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
}  // namespace

AdService& PlatformServices::Ads() {
  if (!g_ads) {
    throw std::logic_error(
        "PlatformServices::Ads: no ad service; call PlatformServices::SetAds (the game session "
        "plugs in a SimulatedAdService)");
  }
  return *g_ads;
}

AnalyticsService& PlatformServices::Analytics() {
  if (!g_analytics) {
    throw std::logic_error(
        "PlatformServices::Analytics: no analytics service; call PlatformServices::SetAnalytics "
        "(the game session plugs in a RecordingAnalytics)");
  }
  return *g_analytics;
}

JavaBridge& PlatformServices::Java() {
  if (!g_java) {
    throw std::logic_error(
        "PlatformServices::Java: no Java bridge; call PlatformServices::SetJava (the game "
        "session plugs in a DesktopJavaBridge)");
  }
  return *g_java;
}

// Gives nullptr for an empty slot where Ads would throw, so the caller has to test the result.
AdService* PlatformServices::TryAds() {
  return g_ads;
}
TraceRecorder* PlatformServices::Traces() {
  return g_traces;
}

// Only the pointer is stored and ownership stays with the caller, who has to clear the slot before
// destroying the service, or Ads would return a dangling reference. The other pointer setters work
// alike.
void PlatformServices::SetAds(AdService* ads) {
  g_ads = ads;
}
void PlatformServices::SetAnalytics(AnalyticsService* analytics) {
  g_analytics = analytics;
}
void PlatformServices::SetJava(JavaBridge* java) {
  g_java = java;
}
void PlatformServices::SetTraces(TraceRecorder* traces) {
  g_traces = traces;
}

NetworkReachability PlatformServices::InternetReachability() {
  return g_reachability;
}
void PlatformServices::SetInternetReachability(NetworkReachability reachability) {
  g_reachability = reachability;
}

}  // namespace engine
