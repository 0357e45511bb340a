// The world popup's list of world buttons. The buttons are the direct children of its object,
// in child order, the button at index i standing for World_(i + 1); a child named "Item-No" is
// not part of the list. RefreshUIState draws the current world's button blue. (Which buttons
// can be tapped is the unlock rule's, which every world button applies each frame.)
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorBlock.h"
#include "game/frame/SecenesType.h"

class ChangeScenariosWin : public engine::Component {
 public:
  // A child of this name is left out of the list.
  static constexpr const char* kNotAnItem = "Item-No";
  // The current world's button, and the others.
  static const engine::ColorBlock kCurrentColors;
  static const engine::ColorBlock kOtherColors;

  // The window, set on creation.
  static ChangeScenariosWin* Instance;

  void Awake() override;
  void OnDestroy() override;

  // Collects the world buttons and marks the saved current world.
  void Init();
  void RefreshUIState(SecenesType _secenesType);

  const std::vector<engine::Ref<engine::Button>>& sceneItems() const { return SceneItemList; }

 private:
  std::vector<engine::Ref<engine::Button>> SceneItemList;
};
