// Scenario commands of the main panel and the device:
//   panel        prints, one per line: "level N" (the level-up number), "progress TEXT" (the
//                progress label), "levelup on|off" (whether the level-up button can be
//                pressed), "popups NAME..." (the open popups by their field names, or "none"),
//                "world World_N" (the current world)
//   vibrations   prints each vibration the vibrator was asked for so far, one per line:
//                "vibration STRENGTH TIMINGSms" (the kind it plays and its lengths in ms, a
//                pattern's steps joined by commas: "vibration Strong 12ms",
//                "vibration Notify 0,10,150,10ms"), or "vibrations none"
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/ScenarioCommands.h"
#include "cli/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DesktopJavaBridge.h"
#include "game/economy/MainPanelController.h"
#include "game/frame/SaveKeys.h"
#include "game/panel/MainPanel.h"
#include "game/presentation/HapticFeedbackController.h"

namespace cli {
namespace {

MainPanel& Panel(ScenarioRunner& runner) {
  if (!runner.session().running()) Fail("the game is not running (it quit); use start");
  if (!MainPanel::Instance) Fail("the scene has no main panel");
  return *MainPanel::Instance;
}

bool Open(const engine::GameObject* popup) {
  return popup && popup->activeInHierarchy();
}

}  // namespace

void RegisterPanelCommands(ScenarioRunner& runner) {
  runner.AddCommand("panel", [&runner](const ScenarioRunner::Args& a) {
    Expect(a, 0, 0, "panel");
    MainPanel& panel = Panel(runner);
    std::ostream& out = runner.out();
    out << "level " << MainPanelController::Instance().m_iCurrentLevelUp() << "\n";
    out << "progress " << (panel.processText ? panel.processText->text : std::string("?")) << "\n";
    const bool on = panel.LvUpButton && panel.LvUpButton->interactable;
    out << "levelup " << (on ? "on" : "off") << "\n";
    const std::pair<const char*, engine::GameObject*> popups[] = {
        {"venueStandsPopUp", panel.venueStandsPopUp},
        {"UpgradePopup", panel.UpgradePopup},
        {"ChangeScenar", panel.ChangeScenar},
        {"SettingPopup", panel.SettingPopup},
        {"ExitPopup", panel.ExitPopup},
        {"OfflineRewaedPopup", panel.OfflineRewaedPopup}};
    out << "popups";
    bool any = false;
    for (const auto& [name, obj] : popups) {
      if (!Open(obj)) continue;
      out << " " << name;
      any = true;
    }
    out << (any ? "" : " none") << "\n";
    out << "world " << SaveKeys::CurrentWorld() << "\n";
  });
  runner.AddCommand("vibrations", [&runner](const ScenarioRunner::Args& a) {
    Expect(a, 0, 0, "vibrations");
    const auto& requests = runner.session().javaBridge().vibrations();
    if (requests.empty()) runner.out() << "vibrations none\n";
    for (const engine::VibrationRequest& r : requests) {
      auto kind = HapticFeedbackController::KindOf(r.timings, r.waveform);
      std::string timings;
      for (std::size_t i = 0; i < r.timings.size(); ++i) {
        timings += (i ? "," : "") + std::to_string(r.timings[i]);
      }
      runner.out() << "vibration " << (kind ? AndroidFeedbackTypeName(*kind) : "other") << " "
                   << timings << "ms\n";
    }
  });
}

}  // namespace cli
