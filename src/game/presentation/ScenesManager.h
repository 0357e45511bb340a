// A world's root. Each of the four worlds has one, holding what makes that world look like
// itself (its ground, its scenery, its sky), the five anchors of the rising coin labels and,
// on the root's own object, the particle effect the park's vehicle end point plays. The root
// most recently enabled is the current world's, published in Instances.
//
// Only the current world's root is shown: ShowWorld hides every other root and then shows the
// one asked for, so Instances ends on it.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "game/frame/SecenesType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ScenesManager : public engine::Component {
 public:
  // The number of coin-label anchors a root carries.
  static constexpr std::size_t kCoineRootCount = 5;

  // The world root most recently enabled.
  static ScenesManager* Instances;

  SecenesType secenesType = SecenesType::None;
  engine::GameObject* Root = nullptr;
  // Five anchors of the rising coin labels.
  std::vector<engine::Transform*> CoineRoot;

  void OnEnable() override;
  void OnDestroy() override;

  // Shows the root of `world` and hides the others of the current scene. Returns false, and
  // changes nothing, when the scene has no root of that world.
  static bool ShowWorld(SecenesType world);
};
