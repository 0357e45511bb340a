// Scenario commands of the city:
//   city          the current world's street, one line each:
//                   blocks NAME...            the live blocks, oldest first (or none)
//                   vehicle tools N speed X   the tools level and its vehicle's animation speed
//                   pending N                 payouts swept up and not yet paid
//                   tips ID...                the open status tips in order (or none)
//                   boost on|off              the tap boost
//                   ornaments Ballon=N SnackCar=N Security=N Tree=N
//                   venue character=N         the current world's levels
//   city street   what is on the street, one line each:
//                   garbage swept N left N waiting N   the pieces of the live blocks: swept up,
//                                             left lying after a touch, not touched yet
//                   shown Ballon=N SnackCar=N Security=N Tree=N   ornament objects on show
//                   effects income N venue N  income effects and venue boost effects playing
#include <ostream>
#include <string>

#include "cli/ScenarioCommands.h"
#include "cli/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/present/Animator.h"
#include "engine/present/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/city/CitysCleaner.h"
#include "game/city/CitysGarbageItem.h"
#include "game/city/CitysObjTools.h"
#include "game/city/CitysOrnamentlsManager.h"
#include "game/city/CitysOrnaments.h"
#include "game/city/CitysOrnamentsIncome.h"
#include "game/city/CitysTimeCountDown.h"
#include "game/city/VenueUpLvManager.h"
#include "game/economy/MainPanelController.h"

namespace cli {
namespace {

// A swept piece has shrunk to nothing; every piece is well above this size.
constexpr float kShrunk = 0.05f;

CitysObjTools& Tools() {
  if (!CitysObjTools::Instances) Fail("the scene has no city");
  return *CitysObjTools::Instances;
}

void PrintCity(ScenarioRunner& runner) {
  CitysObjTools& tools = Tools();
  engine::Scene& scene = runner.session().scene();
  std::ostream& out = runner.out();

  out << "blocks";
  int blocks = 0;
  for (const auto& block : tools.CitysListPool) {
    if (!block) continue;
    out << " " << block->name;
    ++blocks;
  }
  out << (blocks == 0 ? " none\n" : "\n");

  out << "vehicle tools " << MainPanelController::Instance().m_iToolsLv() << " speed ";
  if (engine::Animator* anim = tools.CurrentPlayerAnim()) {
    out << ScenarioRunner::FormatFloat(anim->speed) << "\n";
  } else {
    out << "none\n";
  }

  int pending = 0;
  for (CitysCleaner* c : scene.FindObjectsOfType<CitysCleaner>(true))
    pending += c->pendingPayouts();
  out << "pending " << pending << "\n";

  out << "tips";
  for (int id : tools.ItemsTipsQueue) out << " " << id;
  out << (tools.ItemsTipsQueue.empty() ? " none\n" : "\n");

  const bool boost = CitysTimeCountDown::Instances && CitysTimeCountDown::Instances->boostRunning();
  out << "boost " << (boost ? "on" : "off") << "\n";

  out << "ornaments";
  if (CitysOrnamentlsManager* m = CitysOrnamentlsManager::Instances) {
    for (Ornamental o : kOrnaments)
      out << " " << OrnamentalName(o) << "=" << m->GetCurrentItemsLv(o);
  } else {
    out << " none";
  }
  out << "\n";

  out << "venue character=";
  if (VenueUpLvManager* v = VenueUpLvManager::Instances) {
    out << v->GetCurrentItemsLv(venueType::character) << "\n";
  } else {
    out << "none\n";
  }
}

void PrintStreet(ScenarioRunner& runner) {
  CitysObjTools& tools = Tools();
  std::ostream& out = runner.out();
  // A piece shrinking away counts as swept already.
  engine::TweenSystem& tweens = runner.session().scene().System<engine::TweenSystem>();
  int swept = 0, left = 0, waiting = 0;
  for (const auto& block : tools.CitysListPool) {
    if (!block) continue;
    for (CitysGarbageItem* piece : block->GetComponentsInChildren<CitysGarbageItem>(true)) {
      auto* box = piece->GetComponent<engine::BoxCollider>();
      if (box && box->enabled()) {
        ++waiting;
      } else if (piece->transform().localScale().x < kShrunk ||
                 tweens.IsTweening(piece->gameObject())) {
        ++swept;
      } else {
        ++left;
      }
    }
  }
  out << "garbage swept " << swept << " left " << left << " waiting " << waiting << "\n";

  out << "shown";
  int income = 0;
  auto* display = tools.gameObject().GetComponent<CitysOrnaments>();
  for (Ornamental o : kOrnaments) {
    int shown = 0;
    if (display) {
      for (const auto& entry : display->OrnamentsList) {
        if (entry.OrnamentType != o) continue;
        for (const auto& obj : entry.Ornaments) {
          if (!obj || !obj->activeSelf()) continue;
          ++shown;
          auto* effect = obj->GetComponent<CitysOrnamentsIncome>();
          if (effect && effect->particleSystem && effect->particleSystem->isPlaying()) ++income;
        }
      }
    }
    out << " " << OrnamentalName(o) << "=" << shown;
  }
  out << "\n";
  int boosting = 0;
  for (const auto& level : tools.particleSystem) {
    if (level.ps && level.ps->isPlaying()) ++boosting;
  }
  out << "effects income " << income << " venue " << boosting << "\n";
}

}  // namespace

void RegisterCityCommands(ScenarioRunner& runner) {
  runner.AddCommand("city", [&runner](const ScenarioRunner::Args& a) {
    Expect(a, 0, 1, "city [street]");
    if (a.size() == 1) {
      PrintCity(runner);
    } else if (a[1] == "street") {
      PrintStreet(runner);
    } else {
      Fail("usage: city [street]");
    }
  });
}

}  // namespace cli
