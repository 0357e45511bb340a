// The camera list behind Camera::main().
#include "engine/physics/CameraRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Camera.h"

namespace engine {

// Holds each camera once, in order of arrival; removing an absent one does nothing, so OnDisable
// and OnDestroy may both call Remove.
void CameraRegistry::Add(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
    cameras_.push_back(&camera);
  }
}

void CameraRegistry::Remove(Camera& camera) {
  std::erase(cameras_, &camera);
}

Camera* CameraRegistry::main() const {
  for (Camera* c : cameras_) {
    // May still be listed while awaiting destruction.
    if (!c->destroyRequested() && c->gameObject().CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

}  // namespace engine
