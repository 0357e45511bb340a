// One row of the venue-stands popup: an ornament kind's level and the price of its next level,
// and the button that buys it. Every kind uses one price table (the ornament records). A row at
// the top level (5) shows "Max" and cannot be pressed; a row the player cannot pay for keeps
// everything as it was and its price shakes (the price text carries a Shake).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/present/Material.h"
#include "game/city/Ornamental.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class OrnamentalItem : public engine::Component {
 public:
  static constexpr int kMaxLevel = 5;

  Ornamental OrnamentalType = Ornamental::none;
  // Set by the scene; the rules do not read it.
  engine::Material NoColor;
  engine::Ref<engine::Text> Lv;
  engine::Ref<engine::Text> LvPrice;
  engine::Ref<engine::Button> LvBttton;
  engine::Ref<engine::GameObject> Tip;

  void Awake() override { Refresh(); }
  void OnEnable() override { Refresh(); }

  // Bound to the buy button.
  void OnClick();
  void Refresh();
  // Pays for the next level; false, and nothing paid, when the balance is short.
  bool IsDecreaseCoins();
  void UpLvVenues();

 private:
  int Level() const;
};
