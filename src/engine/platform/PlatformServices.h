// The slots of the outside services the platform bridges reach: the ad service, the analytics
// service, the Java bridge, and the developer's trace record. The host plugs in the real ones or
// the stand-ins (the game session owns stand-ins for all of them); a missing service is an
// engine misuse and says how to fix it. Like the core service slots, the slots are the host's
// business and are not put back by a scene load.
//
// The internet reachability is a plain value here: a desktop reaches the net over Wi-Fi or
// cable, which is the value it starts with; a phone host sets what its system reports.
#pragma once

#include "engine/platform/NetworkReachability.h"

namespace engine {

class AdService;
class AnalyticsService;
class JavaBridge;
class TraceRecorder;

class PlatformServices {
 public:
  static AdService& Ads();
  static AnalyticsService& Analytics();
  static JavaBridge& Java();
  static AdService* TryAds();
  // The trace record is optional: nullptr when the host keeps none.
  static TraceRecorder* Traces();

  static void SetAds(AdService* ads);
  static void SetAnalytics(AnalyticsService* analytics);
  static void SetJava(JavaBridge* java);
  static void SetTraces(TraceRecorder* traces);

  static NetworkReachability InternetReachability();
  static void SetInternetReachability(NetworkReachability reachability);
};

}  // namespace engine
