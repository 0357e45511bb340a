// The start-up sequence and the leaving time. This is the composition root of the game rules:
// the one place that may bring up every subsystem in order.
#include "game/startup/Controller.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/StaticRegistry.h"
#include "game/economy/MainPanelController.h"
#include "game/frame/ControllerLog.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/TimerSpans.h"
#include "game/platform/SolimHelper.h"
#include "game/presentation/FlyAniController.h"
#include "game/presentation/SafeAreaController.h"
#include "game/tables/DataController.h"

Controller* Controller::instances = nullptr;
ENGINE_STATIC_RESET(Controller_instances, [] { Controller::instances = nullptr; });

Controller* Controller::Instances() {
  if (!instances) {
    if (engine::Scene* s = engine::Scene::Current()) instances = s->FindObjectOfType<Controller>();
  }
  return instances;
}

void Controller::Log(std::string_view info) {
  ControllerLog::Log(info);
}

void Controller::Init() {
  // Strictly in this order, each step after the previous one has returned. A failing step ends
  // the sequence there: later steps need what it should have brought up.
  SolimHelper::RegisterAdEvents();
  SolimHelper::Solim_InitGameInitSDK();
  DataController::Instance().Init();
  // The coin flights sit below the controller, so it lends them what they need of it.
  FlyAniController::Instance().Init(
      {UIRoot, CurrencyAnim,
       [self = engine::Ref<Controller>(this)](const engine::Template& t) -> engine::GameObject& {
         if (!self) throw std::logic_error("Controller: gone with its scene; nothing to copy into");
         return self->OnInstantiateCall(t);
       }});
  SafeAreaController::Instance().Inits();
  MainPanelController::Instance().Init();
}

void Controller::OnDestroy() {
  // The cached controller must not outlive its scene.
  if (instances == this) instances = nullptr;
}

void Controller::OnApplicationPause(bool pause) {
  if (pause) SaveLeavingTime();
}

void Controller::OnApplicationQuit() {
  SaveLeavingTime();
}

void Controller::SaveLeavingTime() {
  TimerSpans::Instances().SaveDateTime(SaveKeys::OfflineRewardDataTime,
                                       engine::Services::GetClock().Now());
}

engine::GameObject& Controller::OnInstantiateCall(const engine::GameObject& obj) {
  return scene().Instantiate(obj);
}

engine::GameObject& Controller::OnInstantiateCall(const engine::Template& tmpl) {
  return scene().Instantiate(tmpl);
}
