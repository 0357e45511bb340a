// The venue-stands popup's row of one venue kind: its level, and a button that upgrades the
// stands of that kind. The upgrade burst (each upgraded stand's effect) plays when the popup
// closes, with the ornaments' income effects; at the last level the button shows "Max" and
// cannot be pressed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/city/venueType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class VenueStandRow : public engine::Component {
 public:
  ::venueType venueType = ::venueType::character;
  // The number of levels the stands of this kind have.
  int levels = 1;
  engine::Ref<engine::Text> Lv;
  engine::Ref<engine::Text> Action;
  engine::Ref<engine::Button> UpgradeButton;

  void OnEnable() override { Refresh(); }
  void OnClick();
  void Refresh();
};
