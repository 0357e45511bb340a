// Scenario commands of the water park: what each stage is doing, taps on stages, and setting
// the level-up number the way a level-up would.
#include <ostream>
#include <string>

#include "cli/ScenarioCommands.h"
#include "cli/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "game/economy/MainPanelController.h"
#include "game/waterpark/LVController.h"
#include "game/waterpark/PlayerManager.h"
#include "game/waterpark/WaterParkWordManager.h"

namespace cli {
namespace {

WaterParkWordManager& World() {
  if (!WaterParkWordManager::Instances) Fail("the scene has no water park");
  return *WaterParkWordManager::Instances;
}

PlayerManager& Visitors() {
  if (!PlayerManager::Instance) Fail("the scene has no visitor manager");
  return *PlayerManager::Instance;
}

// A visitor is visible while its body (root / behaviour / model / body) is switched on.
bool Visible(engine::GameObject& root) {
  // Three steps down through the first child each time: root to behaviour, to model, to body. A
  // shorter chain counts as not visible.
  engine::Transform* t = &root.transform();
  for (int depth = 0; depth < 3; ++depth) {
    if (t->childCount() == 0) return false;
    t = t->GetChild(0);
  }
  // Reads only the body's own switch, not whether its parents are on.
  return t->gameObject().activeSelf();
}

// Returns the number as typed, 1 to 6, so callers subtract 1 for the zero-based LV. The range is
// checked before the cast, so a huge number cannot wrap into a valid stage.
int StageArg(const std::string& s) {
  long long n = ParseInteger(s, "the stage");
  if (n < 1 || n > 6) Fail("the stage must be 1 to 6, not " + s);
  return static_cast<int>(n);
}

}  // namespace

// The lambdas keep a reference to the runner, which must outlive them. The managers are looked up
// at each call, not at registration, so a command uses the instances current when it runs.
void RegisterParkCommands(ScenarioRunner& runner) {
  runner.AddCommand("park", [&runner](const ScenarioRunner::Args& a) {
    Expect(a, 0, 0, "park");
    WaterParkWordManager& world = World();
    PlayerManager& pm = Visitors();
    std::ostream& out = runner.out();
    for (int i = 0; i < 6; ++i) {
      LV lv = static_cast<LV>(i);
      int visible = 0, queued = 0, riding = 0;
      for (auto& v : pm.QueueList(i)) {
        // Null entries are skipped, so the queue figure counts visitors, not list slots; the rider
        // count below does the same.
        if (!v) continue;
        ++queued;
        visible += Visible(*v) ? 1 : 0;
      }
      for (auto& v : pm.RiderList(i)) riding += v ? 1 : 0;
      int figures = 0;
      // The list may have fewer than six entries, or an entry without a root; such a stage reports
      // 0 fallen figures.
      if (i < static_cast<int>(pm.PointRoot.size()) && pm.PointRoot[i].DeathPointRoot) {
        figures = pm.PointRoot[i].DeathPointRoot->transform().childCount();
      }
      out << "stage " << i + 1 << ": " << LVStateName(world.GetLvParkStates(lv))
          << (world.GetFlagStates(lv) ? " flag" : "") << ", queue " << queued << " (" << visible
          << " visible), riding " << riding << ", fallen figures " << figures << "\n";
    }
  });
  runner.AddCommand("stage", [&runner](const ScenarioRunner::Args& a) {
    if (a.size() != 3 || a[1] != "tap") Fail("usage: stage tap N");
    int stage = StageArg(a[2]);
    // "stage tap 1" passes LV 0, the stage that park prints as "stage 1".
    World().LvUpClickFlagCallBack(static_cast<LV>(stage - 1));
    // One frame runs before the next command, so a following park shows the stage after it.
    runner.Frames(1);
  });
  runner.AddCommand("levelup", [&runner](const ScenarioRunner::Args& a) {
    if (a.size() != 3 || a[1] != "set") Fail("usage: levelup set N");
    long long n = ParseInteger(a[2], "the level-up number");
    if (n < 1 || n > 31) Fail("the level-up number must be 1 to 31");
    // The number is stored before the park is told, so code reading it from the controller during
    // the callback finds the new value.
    MainPanelController::Instance().Setm_iCurrentLevelUp(static_cast<int>(n));
    // What a level-up tells the park: flags on the stages now within reach.
    World().LvUpStateCallBack(static_cast<int>(n));
    runner.Frames(1);
  });
}

}  // namespace cli
