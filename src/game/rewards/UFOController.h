// Schedules the UFO's flights: while a rewarded video is ready it waits 30 s, then shows the
// UFO and plays its flight path. Without a ready video the UFO is never shown: the wait starts
// over from 30 s every frame, and a flight in the air ends in that same frame. The path is
// paused, not rewound, so the next flight carries on from where the last one stopped.
//
// How the scene wires it: one controller per scene, on an object that stays on. UFO is the
// UFO's object, carrying its path (engine::PathTween) and the UFO component; Root is the UFO's
// layer of the screen, which the game does not read.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class UFOController : public engine::Component {
 public:
  // Set on creation.
  static UFOController* Instance;
  // The wait is counting; cleared while a flight is on.
  static bool UFOOff;

  engine::GameObject* Root = nullptr;
  engine::GameObject* UFO = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Plays the path and shows the UFO.
  void StartUFO();
  // Ends a flight: the wait starts over, the path pauses, the UFO hides.
  void EndUFO();
  // The wait starts over.
  void StartTime();

  float gameTime() const { return GameTime; }

  static constexpr float kWaitSeconds = 30;

 private:
  float CountDownTime = kWaitSeconds;
  float GameTime = 0;
  float timer = 0;
};
