// The ad-mediation service as the game sees it: interstitials, rewarded videos and banners from
// an outside network. The game asks (is a video ready, show one, load an interstitial) and the
// service answers later with reports, which the host delivers on the main thread between
// frames, never inside the call that asked.
//
// The contract the game relies on: for any one showing of a rewarded video, the reward report
// comes before the close report; a video closed before its reward was reported has its close
// held back briefly so that a late reward still comes first. "Show" of a rewarded video returns
// true only when a video really started, and then its reports follow.
//
// SimulatedAdService is the stand-in that works everywhere; a phone build plugs in the real
// network behind the same interface.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Multicast.h"

namespace engine {

// The kinds of ad a service is initialised for (a bit set).
enum class AdKinds : std::uint32_t {
  None = 0,
  Interstitial = 1u << 0,
  RewardedVideo = 1u << 1,
  Banner = 1u << 2,
};
constexpr AdKinds operator|(AdKinds a, AdKinds b) {
  return static_cast<AdKinds>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasKind(AdKinds set, AdKinds kind) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(kind)) != 0;
}

struct AdServiceConfig {
  // The game's application key with the network; it comes from the build, not from code.
  std::string appKey;
  // The player's consent to personalised ads.
  bool consentGiven = false;
  AdKinds kinds = AdKinds::None;
  // Identifiers of a secondary network the mediation may fall back on; empty when unused.
  std::array<std::string, 3> secondaryIds;
};

// Why a load or a show failed, as the network put it.
struct AdError {
  int code = 0;
  std::string message;
};

class AdService {
 public:
  AdService() = default;
  virtual ~AdService() = default;
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  virtual void Initialize(const AdServiceConfig& config) = 0;

  // True when a rewarded video can be shown now. Asking has no other effect.
  virtual bool IsRewardedVideoReady() = 0;
  // True: the video has started and its reports will follow. False: nothing was shown.
  // Placement names and the three numbers are the network's; the game passes none and 0s.
  virtual bool ShowRewardedVideo(std::optional<std::string> placement, int a, int b, int c) = 0;

  virtual bool IsInterstitialLoaded() = 0;
  virtual void ShowInterstitial(std::optional<std::string> placement, int a, int b, int c) = 0;
  // Starts loading an interstitial in the background; `retry` marks a second attempt.
  virtual void LoadInterstitial(bool retry) = 0;

  // True when a subscription made under `owner` is on any report list.
  bool HasSubscriber(std::string_view owner) const;

  // Reports.
  Multicast<> onBannerLoaded;
  Multicast<AdError> onBannerFailedToLoad;
  Multicast<> onBannerOpening;
  Multicast<> onBannerClosed;
  Multicast<> onBannerClicked;
  Multicast<> onBannerLeavingApplication;

  Multicast<> onInterstitialLoaded;
  Multicast<AdError> onInterstitialFailedToLoad;
  Multicast<> onInterstitialOpening;
  Multicast<> onInterstitialClosed;
  Multicast<> onInterstitialClicked;
  Multicast<AdError> onInterstitialShowFailed;

  Multicast<> onRewardedVideoLoaded;
  Multicast<> onRewardedVideoOpening;
  // The player has earned the reward; the argument is the placement shown.
  Multicast<std::string> onRewardedVideoRewarded;
  // The video is gone; the flag says whether the network counted it as rewarded.
  Multicast<bool> onRewardedVideoClosed;
  Multicast<> onRewardedVideoClicked;
  Multicast<AdError> onRewardedVideoShowFailed;
};

}  // namespace engine
