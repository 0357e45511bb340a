// A world's root. The root most recently enabled is the current world's, published in
// Instances; its object also carries the particle effect that the park's vehicle end point
// plays. This first version has the fields the scene sets; the world switch comes with the
// popups.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/frame/SecenesType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ScenesManager : public engine::Component {
 public:
  // The world root most recently enabled.
  static ScenesManager* Instances;

  SecenesType secenesType = SecenesType::None;
  engine::GameObject* Root = nullptr;
  // Five anchors of the rising coin labels.
  std::vector<engine::Transform*> CoineRoot;

  void OnEnable() override;
  void OnDestroy() override;
};
