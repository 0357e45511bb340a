// The water park, built in code: six stages in a row along x with their looks, flags, effects
// and rides; for every stage a visitor path from its spawn point through the ride and out, with
// its zones on the stage's layer; the visitor, replacement-figure and side-queue templates; the
// park tram and its pay point; the park camera.
//
// The game's park is built with the default options. The park's tests build the same park with
// a few parts left out or held still, so what they check is the park a player gets.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "game/waterpark/LVState.h"

namespace engine {
class Animator;
class GameObject;
class Scene;
class TemplateLibrary;
}  // namespace engine
class LVController;
class PlayerManager;
class SendPayerEvents;
class WaterParkWordManager;

namespace scene {

// The trigger zones along every stage's path (and its ride-start zone). Without them visitors
// walk their paths through nothing: nobody is admitted, rides, falls or pays.
enum class StageZones { OnThePath, None };
// The rides' moving parts (the wheels and the bowl, the raft, the zip line's hook). Still ones
// stand clear of their ride-start zones, so a rider waits at the entrance until something is
// sent through the zone.
enum class RideMotion { Running, Still };
// The end-of-line triggers at the ticket booth. Without them the side queues grow until their
// safety cap.
enum class SideQueueEnds { AtTheBooth, None };
// The park tram and its pay point. Without them only the rides pay.
enum class ParkTram { Running, None };

struct ParkOptions {
  // Stages 1 .. stageRoots get a stage root; the visitor manager still knows all six stages.
  int stageRoots = 6;
  // The scene editor's state of each stage: stage 1 is always there.
  std::array<LVState, 6> editorStates = {LVState::Default, LVState::UnBuild, LVState::UnBuild,
                                         LVState::UnBuild, LVState::UnBuild, LVState::UnBuild};
  StageZones zones = StageZones::OnThePath;
  RideMotion rides = RideMotion::Running;
  SideQueueEnds sideQueueEnds = SideQueueEnds::AtTheBooth;
  ParkTram tram = ParkTram::Running;
};

// One stage as built.
struct BuiltStage {
  engine::GameObject* root = nullptr;  // none for a stage left out
  LVController* controller = nullptr;
  engine::GameObject* spawn = nullptr;       // the parent of the stage's new visitors
  engine::GameObject* deathPoint = nullptr;  // the parent of its replacement figures
  engine::GameObject* zones = nullptr;       // the parent of its zones, if it has them
  // The ride-start zone, where riders wait at the entrance for the ride's moving part.
  SendPayerEvents* rideStart = nullptr;
};

struct BuiltPark {
  engine::GameObject* root = nullptr;  // "WaterPark"
  WaterParkWordManager* world = nullptr;
  PlayerManager* manager = nullptr;
  engine::GameObject* queueRoot = nullptr;  // the side queues' parent
  std::array<BuiltStage, 6> stages{};
};

// A little person as the park's visitors are: the animated "Model" under `holder` (with the
// visitors' walk, idle, jump and drop states), its "Body" in the figure look and the "Head" on
// the body, which the renderer draws with the figure's small parts. Standing on the holder's
// origin.
engine::Animator& Person(engine::Scene& s, engine::GameObject& holder, engine::Color shirt);

// Builds the park under a new root object "WaterPark".
BuiltPark BuildPark(engine::Scene& s, engine::TemplateLibrary& templates,
                    const ParkOptions& options = {});

}  // namespace scene
