// The question every subscriber of the ad reports can ask: am I on the lists already?
#include "engine/platform/AdService.h"

namespace engine {

// Asks the banner, interstitial and rewarded video lists in turn and stops at the first that knows
// the owner. The lists share no registry, so a report list added to the class has to join this
// chain too, or owners subscribed only to it would be answered with false.
bool AdService::HasSubscriber(std::string_view owner) const {
  return onBannerLoaded.HasOwner(owner) || onBannerFailedToLoad.HasOwner(owner) ||
         onBannerOpening.HasOwner(owner) || onBannerClosed.HasOwner(owner) ||
         onBannerClicked.HasOwner(owner) || onBannerLeavingApplication.HasOwner(owner) ||
         onInterstitialLoaded.HasOwner(owner) || onInterstitialFailedToLoad.HasOwner(owner) ||
         onInterstitialOpening.HasOwner(owner) || onInterstitialClosed.HasOwner(owner) ||
         onInterstitialClicked.HasOwner(owner) || onInterstitialShowFailed.HasOwner(owner) ||
         onRewardedVideoLoaded.HasOwner(owner) || onRewardedVideoOpening.HasOwner(owner) ||
         onRewardedVideoRewarded.HasOwner(owner) || onRewardedVideoClosed.HasOwner(owner) ||
         onRewardedVideoClicked.HasOwner(owner) || onRewardedVideoShowFailed.HasOwner(owner);
}

}  // namespace engine
