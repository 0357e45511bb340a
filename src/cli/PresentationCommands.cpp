// Scenario commands of the coin flights and the screen fitting:
//   flights             prints "coins N labels M": coin images in the air and coin-up labels alive
//   flight AMOUNT       starts a coin flight standing for AMOUNT coins, as a reward would, from
//                       "CoinsAnimPoint" (the screen's centre where the scene has no such point)
//   safearea            prints the phone's model and the model flags that hold, the paddings and
//                       field of view, and each canvas's reference resolution (with the insets
//                       of its "SafeArea" where its content sits in one)
//   device MODEL WxH    starts the game again on a phone of that model text and screen size in
//                       pixels, with its start-up frame (the safe area fits the screen as the game
//                       starts); the save stays
#include <limits>
#include <ostream>
#include <string>

#include "cli/ScenarioCommands.h"
#include "cli/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/CoinsAnim.h"
#include "game/presentation/FlyAniController.h"
#include "game/presentation/SafeAreaCanvas.h"
#include "game/presentation/SafeAreaController.h"

namespace cli {
namespace {

// -0 prints as 0: an inset of nothing has no side.
std::string Number(float v) {
  return ScenarioRunner::FormatFloat(v + 0.0f);
}

std::string Pair(engine::Vector2 v) {
  return ScenarioRunner::FormatFloat(v.x) + "," + ScenarioRunner::FormatFloat(v.y);
}

// "WxH" with both from 16 to 8192 pixels, as a window may be.
void ParseScreen(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) {
    Fail("the screen must be WIDTHxHEIGHT in pixels (each 16 to 8192), such as 1080x2340, not \"" +
         text + "\"");
  }
  width = static_cast<int>(ParseInteger(text.substr(0, x), "the screen width", 16, 8192));
  height = static_cast<int>(ParseInteger(text.substr(x + 1), "the screen height", 16, 8192));
}

void PrintSafeArea(ScenarioRunner& runner) {
  std::ostream& out = runner.out();
  SafeAreaController& sa = SafeAreaController::Instance();
  std::string flags;
  const auto flag = [&flags](bool holds, const char* name) {
    if (holds) flags += (flags.empty() ? "" : ",") + std::string(name);
  };
  flag(sa.IsOppoR15(), "IsOppoR15");
  flag(sa.IsVivoX21(), "IsVivoX21");
  flag(sa.IsVivoY85(), "IsVivoY85");
  flag(sa.IsHuaweiP20(), "IsHuaweiP20");
  flag(sa.IsPhoneWithEars(), "IsPhoneWithEars");
  flag(sa.IsIphoneX(), "IsIphoneX");
  flag(sa.IsIphoneXs(), "IsIphoneXs");
  flag(sa.IsWideDevice(), "IsWideDevice");
  out << "safearea model=\"" << engine::SystemInfo::deviceModel()
      << "\" screen=" << engine::Screen::width() << "x" << engine::Screen::height()
      << " flags=" << (flags.empty() ? "none" : flags) << "\n";
  out << "safearea horizontal=" << Pair(sa.iPhoneXHorizontalPadding())
      << " vertical=" << Pair(sa.iPhoneXVerticalPadding())
      << " fov=" << ScenarioRunner::FormatFloat(sa.iPhoneVerticalfieldOfView)
      << " multiplier=" << ScenarioRunner::FormatFloat(sa.DownScaleMultiplier()) << "\n";
  for (const auto& obj : runner.session().scene().objects()) {
    if (!obj->alive() || obj->destroyRequested()) continue;
    auto* canvas = obj->GetComponent<engine::Canvas>();
    auto* scaler = obj->GetComponent<engine::CanvasScaler>();
    if (!canvas || !scaler) continue;
    const engine::Vector2 r = scaler->referenceResolution;
    out << "canvas " << obj->name << " reference=" << ScenarioRunner::FormatFloat(r.x) << "x"
        << ScenarioRunner::FormatFloat(r.y);
    auto* fit = obj->GetComponent<SafeAreaCanvas>();
    if (engine::RectTransform* area = fit ? fit->safeArea() : nullptr) {
      const engine::Vector2 lo = area->offsetMin(), hi = area->offsetMax();
      out << " " << SafeAreaCanvas::kSafeAreaName << " top=" << Number(-hi.y)
          << " bottom=" << Number(lo.y) << " left=" << Number(lo.x) << " right=" << Number(-hi.x);
    }
    out << "\n";
  }
}

}  // namespace

void RegisterPresentationCommands(ScenarioRunner& runner) {
  runner.AddCommand("flights", [&runner](const ScenarioRunner::Args& a) {
    Expect(a, 0, 0, "flights");
    FlyAniController& fly = FlyAniController::Instance();
    const CoinsAnim* anim = fly.coinsAnim();
    runner.out() << "coins " << (anim ? anim->flyingCount() : 0) << " labels "
                 << fly.liveCoinsUpCount() << "\n";
  });
  runner.AddCommand("flight", [&runner](const ScenarioRunner::Args& a) {
    Expect(a, 1, 1, "flight AMOUNT");
    const int amount =
        static_cast<int>(ParseInteger(a[1], "the amount", 0, std::numeric_limits<int>::max()));
    engine::Scene& scene = runner.session().scene();
    engine::Vector3 from(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, 0);
    if (engine::GameObject* point = scene.Find("CoinsAnimPoint")) {
      from = point->transform().position();
    }
    FlyAniController::Instance().ShowCoinsAnim(from, amount);
  });
  runner.AddCommand("safearea", [&runner](const ScenarioRunner::Args& a) {
    Expect(a, 0, 0, "safearea");
    PrintSafeArea(runner);
  });
  runner.AddCommand("device", [&runner](const ScenarioRunner::Args& a) {
    Expect(a, 2, 2, "device MODEL WxH");
    if (a[1].empty()) Fail("device needs a model text, such as \"iPhone10,3\"");
    int width = 0, height = 0;
    ParseScreen(a[2], width, height);
    runner.session().SetDevice(a[1], width, height);
    runner.Restart();
  });
}

}  // namespace cli
