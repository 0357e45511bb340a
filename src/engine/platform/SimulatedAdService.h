// The ad service that works everywhere: a small simulated mediation network. Desktop play,
// headless runs, tests and scenarios use it; it behaves the way the game needs a real network
// to behave, and a front end can draw its ads as a full-screen overlay.
//
// Everything runs on game time. The host calls Tick(dt) after each frame; that is where time
// passes for the network and where every report is delivered, so reports always arrive on the
// main thread between frames and never inside the call that caused them.
//
// Rewarded videos. After Initialize the network loads a video by itself (loadSeconds); a load
// is filled with the chance fillRate, drawn from the game's seeded generator, and an unfilled
// load is tried again after another loadSeconds. A video is ready while one is loaded, the
// rewardedVideoReady setting is on and no ad is showing. Showing one plays it for videoSeconds:
//   - watched to its end: the reward report and then the close report (with the reward flag);
//   - closed by the player before its end: the close report alone, no reward;
//   - the network's reward report may come late (rewardDelaySeconds after the end); the close
//     is then held back up to closeHoldSeconds so the reward still comes first. A reward later
//     than that hold arrives after the close, as real networks sometimes do;
//   - FailNextShow(): the next show is accepted (returns true) and then fails with a
//     show-failed report, without reward or close.
// After a close (or a failed show) the next video starts loading.
//
// Interstitials load in the background after LoadInterstitial (loadSeconds, the same fill
// chance; an unfilled load reports failed-to-load and is not retried: the asker asks again).
// Shown, one plays for interstitialSeconds or until the player closes it, then reports closed.
//
// The fill draw is made only for a rate strictly between 0 and 1, so the default network
// (always fills) leaves the game's random sequence exactly as it would be without ads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AdService.h"

namespace engine {

struct SimulatedAdSettings {
  bool rewardedVideoReady = true;   // the network has rewarded videos for this game at all
  float fillRate = 1.0f;            // share of load requests the network fills, both kinds
  float loadSeconds = 1.0f;         // how long a load takes
  float videoSeconds = 15.0f;       // length of a rewarded video
  float rewardDelaySeconds = 0.0f;  // the reward report comes this long after the video's end
  float closeHoldSeconds = 0.5f;    // longest hold of a close waiting for its reward report
  float interstitialSeconds = 5.0f;
};

class SimulatedAdService final : public AdService {
 public:
  enum class Showing { None, Interstitial, RewardedVideo };

  SimulatedAdService() = default;
  explicit SimulatedAdService(SimulatedAdSettings settings) : settings_(settings) {}

  void Initialize(const AdServiceConfig& config) override;
  bool IsRewardedVideoReady() override;
  bool ShowRewardedVideo(std::optional<std::string> placement, int a, int b, int c) override;
  bool IsInterstitialLoaded() override;
  void ShowInterstitial(std::optional<std::string> placement, int a, int b, int c) override;
  void LoadInterstitial(bool retry) override;

  // Time passes for the network and due reports are delivered. Called by the host between
  // frames.
  void Tick(float dt);

  // The player, in front of the overlay.
  // Watches the rest at once: the ad reaches its end at the next Tick (a developer's skip).
  void PlayerWatch();
  // Taps close before the end: a rewarded video closes without its reward.
  void PlayerClose();
  void PlayerClick();

  // The next rewarded video is accepted and then fails to show.
  void FailNextShow() { failNextShow_ = true; }

  SimulatedAdSettings& settings() { return settings_; }
  const SimulatedAdSettings& settings() const { return settings_; }

  // What an overlay needs to draw the ad.
  bool adShowing() const { return showing_ != Showing::None; }
  Showing showing() const { return showing_; }
  // Seconds until the ad reaches its end (0 once it has, while its reports are still due).
  float secondsLeft() const;
  bool reachedEnd() const { return showing_ != Showing::None && ended_; }

  // What the game asked for, for tests and the developer overlay.
  bool initialized() const { return initializeCount_ > 0; }
  int initializeCount() const { return initializeCount_; }
  const AdServiceConfig& config() const { return config_; }
  int interstitialLoadRequests() const { return interstitialLoadRequests_; }
  bool rewardedVideoLoaded() const { return rewarded_ == Load::Loaded; }

 private:
  enum class Load { Idle, Loading, Loaded };
  struct Report {
    double due;
    std::uint64_t seq;
    std::function<void()> send;
  };

  void Queue(double due, std::function<void()> send);
  void DeliverDue();
  void StartRewardedLoad();
  bool Filled();
  void ReachEnd();

  SimulatedAdSettings settings_;
  AdServiceConfig config_;
  int initializeCount_ = 0;
  int interstitialLoadRequests_ = 0;
  double now_ = 0;

  Load rewarded_ = Load::Idle;
  double rewardedLoadDue_ = 0;
  Load interstitial_ = Load::Idle;
  double interstitialLoadDue_ = 0;

  Showing showing_ = Showing::None;
  std::string placement_;
  double elapsed_ = 0, length_ = 0;
  bool ended_ = false;
  bool failNextShow_ = false;

  std::vector<Report> queue_;  // reports not yet delivered, in no particular order
  std::uint64_t nextSeq_ = 0;
};

}  // namespace engine
