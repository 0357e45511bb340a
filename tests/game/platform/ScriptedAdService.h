// An ad service whose every answer and report the test decides: whether a video is ready and
// whether "show" starts one, whether an interstitial is loaded, and which reports arrive in
// which order (the test raises them itself). It writes down what the hub asked of it.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/AdService.h"

namespace testsupport {

class ScriptedAdService final : public engine::AdService {
 public:
  void Initialize(const engine::AdServiceConfig& c) override {
    config = c;
    asked.push_back("Initialize");
  }
  bool IsRewardedVideoReady() override {
    asked.push_back("IsRewardedVideoReady");
    return videoReady;
  }
  bool ShowRewardedVideo(std::optional<std::string> placement, int a, int b, int c) override {
    asked.push_back("ShowRewardedVideo " + placement.value_or("(none)") + " " + std::to_string(a) +
                    std::to_string(b) + std::to_string(c));
    return videoStarts;
  }
  bool IsInterstitialLoaded() override {
    asked.push_back("IsInterstitialLoaded");
    return interstitialLoaded;
  }
  void ShowInterstitial(std::optional<std::string> placement, int a, int b, int c) override {
    asked.push_back("ShowInterstitial " + placement.value_or("(none)") + " " + std::to_string(a) +
                    std::to_string(b) + std::to_string(c));
  }
  void LoadInterstitial(bool retry) override {
    asked.push_back(retry ? "LoadInterstitial retry" : "LoadInterstitial");
  }

  // What the hub asked, in order, each call once.
  std::vector<std::string> asked;
  engine::AdServiceConfig config;
  bool videoReady = true;
  bool videoStarts = true;
  bool interstitialLoaded = false;
};

}  // namespace testsupport
