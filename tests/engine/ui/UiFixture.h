// A scene with one screen-space canvas on a 1000 × 1000 screen (no scaler: one unit is one
// pixel) and helpers to build boxes and buttons and to press the pointer over frames.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/SceneFixture.h"

namespace uitest {

class UiFixture : public testsupport::SceneFixture {
 protected:
  UiFixture() {
    scene->input().screenWidth = 1000;
    scene->input().screenHeight = 1000;
    canvasObj = &scene->CreateObject("Canvas");
    canvas = canvasObj->AddComponent<engine::Canvas>();
  }

  engine::UISystem& ui() { return scene->System<engine::UISystem>(); }

  // A box whose centre is at `centre` in screen pixels of this canvas.
  engine::GameObject& Box(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                          engine::Transform* parent = nullptr) {
    engine::GameObject& obj = scene->CreateObject(name, parent ? parent : &canvasObj->transform());
    auto* rt = obj.AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return obj;
  }

  engine::Image* Panel(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                       engine::Transform* parent = nullptr) {
    return Box(name, centre, size, parent).AddComponent<engine::Image>();
  }

  // A button with an image, counting its clicks in `clicks`.
  engine::Button* MakeButton(const std::string& name, engine::Vector2 centre, int& clicks,
                             engine::Transform* parent = nullptr) {
    engine::GameObject& obj = Box(name, centre, {100, 100}, parent);
    obj.AddComponent<engine::Image>();
    auto* b = obj.AddComponent<engine::Button>();
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }

  void Press(engine::Vector2 at) {
    scene->input().PressPointer(at);
    scene->Tick(kDt);
  }
  void Release(engine::Vector2 at) {
    scene->input().MovePointer(at);
    scene->input().ReleasePointer();
    scene->Tick(kDt);
  }
  void Click(engine::Vector2 at) {
    Press(at);
    Release(at);
  }

  engine::GameObject* canvasObj;
  engine::Canvas* canvas;
};

}  // namespace uitest
