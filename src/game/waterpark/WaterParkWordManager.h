// The water park as a whole: it finds the stage roots, answers state and flag queries by stage,
// and turns level-ups into build flags and taps on a flagged stage into a build.
//
// How the scene wires it: the component's object is the parent of the stage roots; every direct
// child whose name contains "LV" is a stage root and carries an LVController. HUDRoot is the
// floating-text emitter for the visitors' income labels.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/waterpark/LV.h"
#include "game/waterpark/LVState.h"

namespace engine {
class GameObject;
class HudText;
}  // namespace engine
class LVController;

class WaterParkWordManager : public engine::Component {
 public:
  // The one manager, set on creation.
  static WaterParkWordManager* Instances;

  engine::HudText* HUDRoot = nullptr;
  // The stage roots, in child order.
  std::vector<engine::GameObject*> lvPark;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The first stage root of `lv`, or nullptr.
  LVController* GetLvPark(LV lv) const;
  // The stage's state; UnBuild when there is no such stage.
  LVState GetLvParkStates(LV lv) const;
  // Whether the stage's flag object is itself switched on; false without such a stage.
  bool GetFlagStates(LV lv) const;
  void SetLvParkStates(LV lv, LVState state);
  // Shows or hides the flag of every root of `lv`, unless the stage is built or Default.
  void SetLvParkFlag(LV lv, bool isOpen);
  // After a level-up to `currentLv`: flags on every unbuilt stage within reach.
  void LvUpStateCallBack(int currentLv);
  // After a tap on stage `lv`: builds it when its flag shows.
  void LvUpClickFlagCallBack(LV lv);

  // The highest stage index within reach at level-up `level`: 0 below 5, one more every five
  // level-ups up to 5 at 25 .. 29, and 0 again from 30 on.
  static int Reach(int level);

  // Overloads by index 0 .. 5, for the code that walks the stages.
  LVState GetLvParkStates(int index) const { return GetLvParkStates(static_cast<LV>(index)); }
  void SetLvParkFlag(int index, bool isOpen) { SetLvParkFlag(static_cast<LV>(index), isOpen); }
};
