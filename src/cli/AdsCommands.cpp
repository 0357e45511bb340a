// Scenario commands of the ads and analytics hub, so a scenario can play rewarded videos and
// interstitials against the simulated ad network and see what the hub did.
//   ads ready on|off         the network has rewarded videos for us, or none
//   ads fill RATE            share of load requests the network fills (0 to 1), from the next load
//   ads reward-delay SECONDS the network's reward report comes this late after a video's end
//   ads play TYPE            starts a rewarded video for a WatchVedioType, as a reward button does
//   ads popad                a plain level-up's interstitial (Solim_PopAD)
//   ads watch                the player watches the ad on screen to its end
//   ads close                the player closes the ad on screen before its end
//   ads fail                 the next rewarded video is accepted and then fails to show
//   ads state                what the network and the hub hold now
//   analytics                the analytics calls, hub traces and analytics hooks since last time
// Every reward broadcast is printed as it happens: "broadcast WatchVedioCallBack MinuteReward".
#include <memory>
#include <ostream>
#include <string>

#include "cli/ScenarioCommands.h"
#include "cli/ScenarioRunner.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/SimulatedAdService.h"
#include "engine/platform/TraceRecorder.h"
#include "engine/present/AudioSource.h"
#include "game/platform/SolimHelper.h"
#include "game/presentation/AudioController.h"

namespace cli {
namespace {

// An ad is on screen for at most this many frames; beyond it the scenario is stuck.
constexpr int kMaxAdFrames = 100000;

const char* ShowingName(engine::SimulatedAdService::Showing s) {
  switch (s) {
    case engine::SimulatedAdService::Showing::None:
      return "none";
    case engine::SimulatedAdService::Showing::Interstitial:
      return "interstitial";
    case engine::SimulatedAdService::Showing::RewardedVideo:
      return "rewarded-video";
  }
  return "?";
}

const char* AudioState() {
  AudioController* audio = AudioController::Instances;
  if (!audio || !audio->MainSource) return "none";
  return audio->MainSource->enabled() ? "on" : "off";
}

void RunUntilTheAdIsGone(ScenarioRunner& runner) {
  engine::SimulatedAdService& ads = runner.session().ads();
  for (int n = 0; ads.adShowing(); ++n) {
    if (n >= kMaxAdFrames) Fail("the ad on screen never ended");
    runner.Frames(1);
  }
}

}  // namespace

void RegisterAdsCommands(ScenarioRunner& runner) {
  // Broadcasts are printed the moment the hub makes them, whichever command runs the frame.
  runner.session().platformTraces().SetListener([&runner](const engine::TraceRecorder::Entry& e) {
    if (e.channel == "broadcast") runner.out() << "broadcast " << e.text << "\n";
  });

  runner.AddCommand("ads", [&runner](const ScenarioRunner::Args& a) {
    if (a.size() < 2) Fail("usage: ads ready|fill|reward-delay|play|popad|watch|close|fail|state");
    engine::SimulatedAdService& ads = runner.session().ads();
    const std::string& verb = a[1];
    if (verb == "ready") {
      Expect(a, 2, 2, "ads ready on|off");
      if (a[2] != "on" && a[2] != "off") Fail("usage: ads ready on|off");
      ads.settings().rewardedVideoReady = a[2] == "on";
    } else if (verb == "fill") {
      Expect(a, 2, 2, "ads fill RATE");
      double rate = ParseNumber(a[2], "the fill rate");
      if (rate < 0 || rate > 1) Fail("the fill rate must be from 0 to 1");
      ads.settings().fillRate = static_cast<float>(rate);
    } else if (verb == "reward-delay") {
      Expect(a, 2, 2, "ads reward-delay SECONDS");
      const float s = ParseFloat(a[2], "the reward delay");
      if (s < 0) Fail("the reward delay must be 0 or more");
      ads.settings().rewardDelaySeconds = s;
    } else if (verb == "play") {
      Expect(a, 2, 2, "ads play TYPE");
      auto type = ParseWatchVedioType(a[2]);
      if (!type || *type == WatchVedioType::None) {
        Fail(
            "the type must be MinuteReward, SpeedReward, ThreReward, UFOReward or "
            "OfflineReward, not \"" +
            a[2] + "\"");
      }
      bool started = SolimHelper::Solim_PlayVideoAD(*type);
      runner.out() << "Solim_PlayVideoAD " << a[2] << " " << (started ? "started" : "not started")
                   << "\n";
    } else if (verb == "popad") {
      Expect(a, 1, 1, "ads popad");
      bool wasLoaded = ads.IsInterstitialLoaded();
      SolimHelper::Solim_PopAD();
      runner.out() << "Solim_PopAD " << (wasLoaded ? "shown" : "none loaded, requested") << "\n";
    } else if (verb == "watch") {
      Expect(a, 1, 1, "ads watch");
      if (!ads.adShowing()) Fail("no ad is on screen");
      RunUntilTheAdIsGone(runner);
    } else if (verb == "close") {
      Expect(a, 1, 1, "ads close");
      if (!ads.adShowing()) Fail("no ad is on screen");
      if (ads.reachedEnd()) Fail("the ad has already reached its end; its close is on its way");
      ads.PlayerClose();
      RunUntilTheAdIsGone(runner);
    } else if (verb == "fail") {
      Expect(a, 1, 1, "ads fail");
      ads.FailNextShow();
    } else if (verb == "state") {
      Expect(a, 1, 1, "ads state");
      runner.out() << "ads video-ready=" << (ads.IsRewardedVideoReady() ? "yes" : "no")
                   << " interstitial-loaded=" << (ads.IsInterstitialLoaded() ? "yes" : "no")
                   << " showing=" << ShowingName(ads.showing());
      if (ads.adShowing()) {
        runner.out() << " seconds-left=" << ScenarioRunner::FormatFloat(ads.secondsLeft());
      }
      runner.out() << " audio=" << AudioState()
                   << " watchVedioType=" << WatchVedioTypeName(SolimHelper::watchVedioType)
                   << " IsRewardBased=" << (SolimHelper::IsRewardBased ? "true" : "false")
                   << " listeners=" << SolimHelper::WatchVedioCallBack.Count() << "\n";
    } else {
      Fail("usage: ads ready|fill|reward-delay|play|popad|watch|close|fail|state");
    }
  });

  struct Marks {
    std::size_t analytics = 0;
    std::size_t traces = 0;
  };
  auto marks = std::make_shared<Marks>();
  runner.AddCommand("analytics", [&runner, marks](const ScenarioRunner::Args& a) {
    Expect(a, 0, 0, "analytics");
    const auto& calls = runner.session().analytics().calls();
    for (std::size_t i = marks->analytics; i < calls.size(); ++i) {
      runner.out() << "analytics " << calls[i] << "\n";
    }
    marks->analytics = calls.size();
    engine::TraceRecorder& traces = runner.session().platformTraces();
    for (const auto& e : traces.Since(marks->traces)) {
      if (e.channel != "broadcast") runner.out() << e.channel << " " << e.text << "\n";
    }
    marks->traces = traces.Mark();
  });
}

}  // namespace cli
