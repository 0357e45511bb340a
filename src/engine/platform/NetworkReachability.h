// How the device reaches the internet, as the operating system reports it.
#pragma once

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,  // the mobile carrier's data network
  ReachableViaLocalAreaNetwork,    // Wi-Fi or cable
};

}  // namespace engine
