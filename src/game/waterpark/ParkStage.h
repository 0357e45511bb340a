// Everything in which the six park stages differ, in one table. The visitor manager, the
// visitor behaviour and the replacement figure are written once and look their stage up here;
// the per-stage classes and methods with the digit in their name only forward to them.
//
// A stage is addressed by its index 0 .. 5, the value of its LV (lv1 = 0).
#pragma once

namespace engine {
class GameObject;
}

struct ParkStage {
  static constexpr int kCount = 6;

  int index = 0;  // 0 .. 5
  // The trigger layer of the stage's zones: visitors only react to their own stage.
  const char* layer = "";
  // Names of the timers on the visitor manager, as they are started and cancelled.
  const char* spawnStep = "";   // "InstantiateLv1Player": the repeating spawn step
  const char* closeSpeed = "";  // "PlayerLv1InCloseSpeed": the end of a tap burst

  // Spawning: stage 1 also brings visitors to a Default stage, the others only when built.
  bool spawnsWhenDefault = false;
  // Speed-ups: whether riders show their speed effect, and the ride frame's spin on and off
  // (only where the stage's frame spins with the boost).
  bool ridersShowSpeedEffect = true;
  bool spinsFrame = false;
  float frameSpeedOn = 0;
  float frameSpeedOff = 0;
  float burstLength = 0.2f;  // seconds until a tap burst ends by itself

  // Visitors.
  bool randomWalkAtStart = true;       // stage 1 always starts in "walk_1"
  bool admissionStartsRide = false;    // stages 2 and 3 need no ride-start zone
  float deathDelay = 0.4f;             // from the fall decision to the drop
  bool queueResumedAtRemoval = false;  // stage 2 keeps its queue paused until the removal
  float splashDelay = 0.5f;            // from the drop to the splash
  float removalDelay = 1.0f;           // from the drop to the removal

  // The stage of index 0 .. 5; anything else is a programming error (std::out_of_range).
  static const ParkStage& Of(int index);
  // The stage's layer index (-1 while the scene has not defined it).
  int LayerIndex() const;
  // Whether `obj` sits on the stage's trigger layer.
  bool OnLayer(const engine::GameObject& obj) const;
};
