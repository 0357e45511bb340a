// The simulated network: loads, showings and their reports, all on game time.
#include "engine/platform/SimulatedAdService.h"

#include <algorithm>
#include <utility>

#include "engine/core/Random.h"

namespace engine {
namespace {
// Frame times are floats: a moment due within a microsecond of now is due now.
constexpr double kEpsilon = 1e-6;
// What a network calls a showing without a placement of the game's own.
constexpr const char* kDefaultPlacement = "DefaultRewardedVideo";
}  // namespace

void SimulatedAdService::Initialize(const AdServiceConfig& config) {
  config_ = config;
  ++initializeCount_;
  // A network keeps one rewarded video loaded by itself from the moment it is initialised.
  if (HasKind(config.kinds, AdKinds::RewardedVideo) && showing_ != Showing::RewardedVideo) {
    StartRewardedLoad();
  }
}

bool SimulatedAdService::IsRewardedVideoReady() {
  return initialized() && settings_.rewardedVideoReady && rewarded_ == Load::Loaded &&
         showing_ == Showing::None;
}

bool SimulatedAdService::ShowRewardedVideo(std::optional<std::string> placement, int, int, int) {
  if (!IsRewardedVideoReady()) return false;
  rewarded_ = Load::Idle;  // the loaded video is used up, shown or not
  placement_ = placement.value_or(kDefaultPlacement);
  if (failNextShow_) {
    // Accepted, then the network could not play it: a report nobody may be listening to, and
    // neither a reward nor a close ever follows.
    failNextShow_ = false;
    Queue(now_, [this] {
      onRewardedVideoShowFailed.Raise(AdError{509, "the rewarded video could not be shown"});
    });
    StartRewardedLoad();
    return true;
  }
  showing_ = Showing::RewardedVideo;
  elapsed_ = 0;
  length_ = settings_.videoSeconds;
  ended_ = false;
  Queue(now_, [this] { onRewardedVideoOpening.Raise(); });
  return true;
}

bool SimulatedAdService::IsInterstitialLoaded() {
  return interstitial_ == Load::Loaded;
}

void SimulatedAdService::ShowInterstitial(std::optional<std::string>, int, int, int) {
  if (interstitial_ != Load::Loaded || showing_ != Showing::None) {
    Queue(now_, [this] {
      onInterstitialShowFailed.Raise(AdError{510, "no interstitial can be shown now"});
    });
    return;
  }
  interstitial_ = Load::Idle;
  showing_ = Showing::Interstitial;
  elapsed_ = 0;
  length_ = settings_.interstitialSeconds;
  ended_ = false;
  Queue(now_, [this] { onInterstitialOpening.Raise(); });
}

void SimulatedAdService::LoadInterstitial(bool /*retry*/) {
  ++interstitialLoadRequests_;
  if (!initialized()) {
    Queue(now_, [this] {
      onInterstitialFailedToLoad.Raise(AdError{1, "the ad service is not initialised"});
    });
    return;
  }
  // One loaded or loading is all a network keeps; asking again changes nothing.
  if (interstitial_ != Load::Idle) return;
  interstitial_ = Load::Loading;
  interstitialLoadDue_ = now_ + settings_.loadSeconds;
}

void SimulatedAdService::Tick(float dt) {
  if (dt > 0) now_ += dt;
  if (showing_ != Showing::None && !ended_) {
    elapsed_ += std::max(0.0f, dt);
    if (elapsed_ >= length_ - kEpsilon) ReachEnd();
  }
  if (rewarded_ == Load::Loading && now_ >= rewardedLoadDue_ - kEpsilon) {
    if (Filled()) {
      rewarded_ = Load::Loaded;
      Queue(now_, [this] { onRewardedVideoLoaded.Raise(); });
    } else {
      rewardedLoadDue_ = now_ + settings_.loadSeconds;  // the network keeps trying by itself
    }
  }
  if (interstitial_ == Load::Loading && now_ >= interstitialLoadDue_ - kEpsilon) {
    if (Filled()) {
      interstitial_ = Load::Loaded;
      Queue(now_, [this] { onInterstitialLoaded.Raise(); });
    } else {
      interstitial_ = Load::Idle;
      Queue(now_, [this] { onInterstitialFailedToLoad.Raise(AdError{2, "no fill"}); });
    }
  }
  DeliverDue();
}

void SimulatedAdService::PlayerWatch() {
  if (showing_ == Showing::None || ended_) return;
  elapsed_ = length_;
}

void SimulatedAdService::PlayerClose() {
  if (showing_ == Showing::None || ended_) return;
  ended_ = true;
  if (showing_ == Showing::RewardedVideo) {
    Queue(now_, [this] {
      showing_ = Showing::None;
      ended_ = false;
      StartRewardedLoad();
      onRewardedVideoClosed.Raise(false);
    });
  } else {
    Queue(now_, [this] {
      showing_ = Showing::None;
      ended_ = false;
      onInterstitialClosed.Raise();
    });
  }
}

void SimulatedAdService::PlayerClick() {
  if (showing_ == Showing::RewardedVideo) {
    Queue(now_, [this] { onRewardedVideoClicked.Raise(); });
  } else if (showing_ == Showing::Interstitial) {
    Queue(now_, [this] { onInterstitialClicked.Raise(); });
  }
}

float SimulatedAdService::secondsLeft() const {
  if (showing_ == Showing::None) return 0;
  return static_cast<float>(std::max(0.0, length_ - elapsed_));
}

void SimulatedAdService::ReachEnd() {
  ended_ = true;
  if (showing_ == Showing::Interstitial) {
    Queue(now_, [this] {
      showing_ = Showing::None;
      ended_ = false;
      onInterstitialClosed.Raise();
    });
    return;
  }
  // The reward report may be late; the close waits for it, but not for ever. Queued in this
  // order, a reward and a close due at the same moment go out reward first.
  const double delay = std::max(0.0f, settings_.rewardDelaySeconds);
  const double hold = std::max(0.0f, settings_.closeHoldSeconds);
  Queue(now_ + delay, [this, placement = placement_] { onRewardedVideoRewarded.Raise(placement); });
  Queue(now_ + std::min(delay, hold), [this] {
    showing_ = Showing::None;
    ended_ = false;
    StartRewardedLoad();
    onRewardedVideoClosed.Raise(true);
  });
}

void SimulatedAdService::Queue(double due, std::function<void()> send) {
  queue_.push_back({due, nextSeq_++, std::move(send)});
}

void SimulatedAdService::DeliverDue() {
  // One at a time, earliest first: a report handler may ask for more (a new load, a new show),
  // and what it queues for now still goes out in this round, after it.
  for (;;) {
    auto next = queue_.end();
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
      if (it->due > now_ + kEpsilon) continue;
      if (next == queue_.end() || it->due < next->due ||
          (it->due == next->due && it->seq < next->seq)) {
        next = it;
      }
    }
    if (next == queue_.end()) return;
    std::function<void()> send = std::move(next->send);
    queue_.erase(next);
    send();
  }
}

void SimulatedAdService::StartRewardedLoad() {
  if (rewarded_ != Load::Idle) return;
  rewarded_ = Load::Loading;
  rewardedLoadDue_ = now_ + settings_.loadSeconds;
}

bool SimulatedAdService::Filled() {
  const float rate = settings_.fillRate;
  if (rate >= 1) return true;
  if (rate <= 0) return false;
  return Random::value() < rate;
}

}  // namespace engine
