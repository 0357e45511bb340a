// One upgrade button of the main panel. It shows the level and the price of its kind, greys
// itself out while the upgrade cannot be bought, and on a tap buys one level: it raises the
// level, charges the coins, reports the analytics event and, for speed, lets the park reveal
// more waiting visitors. The button keeps no state of its own: level, price and balance are
// read afresh every time (it only remembers the price text it last showed).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/present/Animator.h"
#include "engine/present/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/ItemType.h"

class ItemButton : public engine::Component {
 public:
  // Set by the scene.
  ItemType itemType = ItemType::m_iToolslv;
  engine::Ref<engine::Text> LvText;   // "Lv.3"
  engine::Ref<engine::Text> LvPrice;  // "$ 25.10K", or "Max"
  engine::Material NoColor;           // the greyed-out look
  engine::Ref<engine::Image> NoColorbg;
  engine::Ref<engine::Animator> animator;

  // Run after a speed purchase that reached a level of 15 or less: the park reveals one hidden
  // waiting visitor on each stage. The park's visitor manager sets it when it comes
  // up and clears it when it goes; without one nothing is revealed. A scene load clears it too.
  static std::function<void()> OnSpeedQueueLvUp;
  // Speed levels that still reveal a visitor when bought.
  static constexpr int kQueueRevealMaxSpeedLv = 15;

  // Called by the main panel for every upgrade button under it whenever the world is switched
  // (also once at launch): puts the level on LvText.
  void Init();
  // Price of the next level of `type` (at the top level, that level's own price), also put on
  // LvPrice as "$ " + the coin form, or "Max" at the top level.
  float RefreshPrice(ItemType type);
  // Greys the background out while the balance does not exceed the price or the level is at
  // the top; runs every frame for the button's own kind.
  void RefreshStaticUI(ItemType type);
  // Bound to the button's tap: the press animation, then the purchase.
  void OnClickButton();
  // Buys one level of `type` if the balance is above the price of the current level, and
  // charges that price.
  void LevelUpClick(ItemType type);

  void Update() override { RefreshStaticUI(itemType); }

 private:
  // The price text last put on LvPrice and what it was made from: the text is made afresh only
  // when one of them changed (or LvPrice shows something else), not on every frame.
  std::string shownPrice_;
  const engine::Text* shownOn_ = nullptr;
  ItemType shownType_ = ItemType::m_iToolslv;
  float shownFor_ = 0;
  bool shownTop_ = false;
};
