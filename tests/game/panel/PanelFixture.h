// The whole game scene with its main panel, started: objects found by name, taps and back-key
// presses as the player makes them, and the level-up bar filled without playing for it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/TraceRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/economy/CoinsController.h"
#include "game/economy/MainPanelController.h"
#include "game/panel/MainPanel.h"
#include "game/tables/DataController.h"
#include "support/GameFixture.h"

namespace paneltest {

class PanelFixture : public testsupport::GameFixture {
 protected:
  PanelFixture() { StartUp(); }

  // The first frame: the start-up sequence, the panel enters the first world.
  void StartUp() {
    session->Tick(kDt);
    session->platformTraces().Clear();
  }
  void Restart() {
    session->Restart();
    StartUp();
  }

  MainPanel& panel() { return *MainPanel::Instance; }
  MainPanelController& progression() { return MainPanelController::Instance(); }
  CoinsController& coins() { return CoinsController::Instance(); }

  // The one live object of that name, optionally with a path below it.
  engine::GameObject& Obj(const std::string& name, const std::string& below = "") {
    engine::GameObject* found = nullptr;
    for (const auto& o : session->scene().objects()) {
      if (!o->alive() || o->destroyRequested() || o->name != name) continue;
      if (found) throw std::runtime_error("several objects are named " + name);
      found = o.get();
    }
    if (!found) throw std::runtime_error("no object named " + name);
    if (below.empty()) return *found;
    engine::Transform* t = found->transform().Find(below);
    if (!t) throw std::runtime_error("nothing at " + name + "/" + below);
    return t->gameObject();
  }
  bool Shown(const std::string& name, const std::string& below = "") {
    return Obj(name, below).activeInHierarchy();
  }
  // A tap as the player makes it (nothing happens on a button that cannot be tapped), then a
  // frame.
  bool Tap(const std::string& name, const std::string& below = "") {
    auto* b = Obj(name, below).GetComponent<engine::Button>();
    if (!b) throw std::runtime_error(name + " has no button");
    bool clicked = session->scene().System<engine::UISystem>().Tap(*b);
    session->Tick(kDt);
    return clicked;
  }
  void Back() {
    session->scene().input().backKeyDown = true;
    session->Tick(kDt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) session->Tick(kDt);
  }

  const LevelUpData& Record(int level) { return DataController::Instance().levelUpDatas.at(level); }
  // The current world's bar, full (or `share` of full), then a frame so the panel shows it.
  void FillBar(float share = 1) {
    coins().SetTempCoins(
        share * static_cast<float>(Record(progression().m_iCurrentLevelUp()).LvExperience));
    session->Tick(kDt);
  }
  std::vector<std::string> Events() { return session->platformTraces().Texts("event"); }
};

}  // namespace paneltest
