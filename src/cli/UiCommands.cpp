// Scenario commands of the on-screen UI, addressed by object path from a scene root:
//   text PATH   prints "PATH=" followed by the text of the UI text at PATH
//   tap PATH    taps the button at PATH as a player would (nothing happens while it is not
//               interactable, inactive or under a switched-off canvas), then runs one frame
#include <ostream>

#include "cli/ScenarioCommands.h"
#include "cli/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace cli {

namespace {
engine::GameObject& ObjectAt(ScenarioRunner& runner, const std::string& path) {
  return runner.RequireObject(path);
}
}  // namespace

void RegisterUiCommands(ScenarioRunner& runner) {
  runner.AddCommand("text", [&runner](const ScenarioRunner::Args& a) {
    Expect(a, 1, 1, "text PATH");
    auto* text = ObjectAt(runner, a[1]).GetComponent<engine::Text>();
    if (!text) Fail("the object at \"" + a[1] + "\" has no Text");
    runner.out() << a[1] << "=" << text->text << "\n";
  });
  runner.AddCommand("tap", [&runner](const ScenarioRunner::Args& a) {
    Expect(a, 1, 1, "tap PATH");
    auto* button = ObjectAt(runner, a[1]).GetComponent<engine::Button>();
    if (!button) Fail("the object at \"" + a[1] + "\" has no Button");
    runner.session().scene().System<engine::UISystem>().Tap(*button);
    runner.Frames(1);
  });
}

}  // namespace cli
