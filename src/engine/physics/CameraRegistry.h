// The scene's enabled cameras, in the order they were enabled, so Camera::main() answers
// without walking every object of the scene each time the game asks.
#pragma once

#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Camera;

class CameraRegistry : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;

  void Add(Camera& camera);
  void Remove(Camera& camera);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  // The first enabled camera tagged "MainCamera" (tags may change at any time, so it is
  // checked at the call), or nullptr.
  Camera* main() const;

 private:
  std::vector<Camera*> cameras_;
};

}  // namespace engine
