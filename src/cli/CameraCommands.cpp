// Scenario commands of the park camera:
//   camera                          prints the pivot's and the camera's positions
//   camera point PATH               prints where the object at PATH shows on the screen, in
//                                   whole pixels from the bottom left, for a `touch` there
//   drag X1 Y1 X2 Y2 FRAMES         one finger (and the pointer) goes down at X1 Y1, moves
//                                   evenly to X2 Y2 over FRAMES frames and lifts one frame later
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

#include "cli/ScenarioCommands.h"
#include "cli/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Camera.h"
#include "game/waterpark/CameraController.h"

namespace cli {
namespace {

CameraController& Controller(ScenarioRunner& runner) {
  auto* c = runner.session().scene().FindObjectOfType<CameraController>();
  if (!c) Fail("the scene has no park camera");
  return *c;
}

// Two decimals: steady across platforms and plenty for metres.
std::string Format(const engine::Vector3& v) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(2) << v.x << " " << v.y << " " << v.z;
  return s.str();
}

engine::Vector2 Point(const ScenarioRunner::Args& a, std::size_t at) {
  return {ParseScreenCoordinate(a[at], "X"), ParseScreenCoordinate(a[at + 1], "Y")};
}

}  // namespace

void RegisterCameraCommands(ScenarioRunner& runner) {
  runner.AddCommand("camera", [&runner](const ScenarioRunner::Args& a) {
    if (a.size() == 3 && a[1] == "point") {
      engine::GameObject* obj = &runner.RequireObject(a[2]);
      engine::Camera* cam = Controller(runner).GetComponent<engine::Camera>();
      if (!cam) Fail("the park camera has no Camera");
      const engine::Vector3 p = cam->WorldToScreenPoint(obj->transform().position());
      if (p.z <= 0) Fail("\"" + a[2] + "\" is behind the camera");
      runner.out() << "point " << a[2] << "=" << std::lround(p.x) << " " << std::lround(p.y)
                   << "\n";
      return;
    }
    if (a.size() != 1) Fail("usage: camera | camera point PATH");
    CameraController& c = Controller(runner);
    runner.out() << "pivot=" << (c.target ? Format(c.target->position()) : "none")
                 << " camera=" << Format(c.transform().position()) << "\n";
  });
  runner.AddCommand("drag", [&runner](const ScenarioRunner::Args& a) {
    Expect(a, 5, 5, "drag X1 Y1 X2 Y2 FRAMES");
    const engine::Vector2 from = Point(a, 1), to = Point(a, 3);
    const long long frames = runner.ParseFrames(a[5], "FRAMES", 1, "drag needs at least 1 frame");
    auto& input = runner.session().scene().input();
    input.PressPointer(from);
    input.touches.push_back({0, from, {0, 0}, engine::TouchPhase::Began});
    runner.Frames(1);
    for (long long k = 1; k <= frames; ++k) {
      const float f = static_cast<float>(k) / static_cast<float>(frames);
      const engine::Vector2 at = from + (to - from) * f;
      input.MovePointer(at);
      for (auto& t : input.touches) {
        t.deltaPosition = at - t.position;
        t.position = at;
        t.phase = engine::TouchPhase::Moved;
      }
      runner.Frames(1);
    }
    input.ReleasePointer();
    for (auto& t : input.touches) t.phase = engine::TouchPhase::Ended;
    runner.Frames(1);
  });
}

}  // namespace cli
