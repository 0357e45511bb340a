// Pans the water park camera. A drag moves a pivot inside a fixed rectangle, opposite to the
// finger, and the camera glides toward the pivot every frame. While a popup of the main panel is
// open the camera neither pans nor glides.
//
// How the scene wires it: the component sits on the camera; `target` is the pivot, an object
// whose parent sits at the world origin without rotation or scale (the pivot's local and world
// positions are mixed below, and they only agree there).
//
// A press that begins on the on-screen UI (the upgrade panel) belongs to the UI: it does not pan
// the park, for its whole length, so a player scrolling a finger off a button does not drag the
// camera along.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class CameraController : public engine::Component {
 public:
  // The pivot.
  engine::Transform* target = nullptr;
  // How fast the camera closes in on its goal: the fraction of the way per second.
  float moveSpeed = 10;
  // The pivot's local x stays strictly between CameraMoveLeftXMin and CameraMoveRightXMin ...
  int CameraMoveRightXMin = 15;
  int CameraMoveLeftXMin = -65;
  // ... and its local z strictly between CameraMoveDownYMin and CameraMoveUpYMin (z, whatever
  // the names say: the park lies in the ground plane).
  int CameraMoveUpYMin = 70;
  int CameraMoveDownYMin = 60;

  // The pivot's world position, taken at start and at every release.
  engine::Vector3 CameraTargetPosition{0, 0, 0};
  // CameraTargetPosition as it was at the press.
  engine::Vector3 initPosition{0, 0, 0};
  // The camera's right and up directions at the press.
  engine::Vector3 cameraX{0, 0, 0};
  engine::Vector3 cameraY{0, 0, 0};
  // The pointer's screen position at the press and now (x and y only).
  engine::Vector3 initScreenPos{0, 0, 0};
  engine::Vector3 curScreenPos{0, 0, 0};
  // The camera's rotation at start, without roll.
  engine::Quaternion storeRotation{1, 0, 0, 0};
  // Where the camera is heading.
  engine::Vector3 mPosition{-64.2f, -16.2f, 63.4f};

  // The pivot's height, whatever a drag does.
  static constexpr float kPivotY = -16.2f;
  // World units of pivot movement per pixel of drag.
  static constexpr float kDragScale = 0.08f;

  void Start() override;
  void Update() override;

  // Whether the current press pans the park (it went down outside the UI, with no popup open).
  bool dragging() const { return dragging_; }

 private:
  bool dragging_ = false;
};
