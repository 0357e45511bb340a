// The upgrade buttons: texts, greying and the purchase.
#include "game/economy/ItemButton.h"

#include <bit>
#include <cstdint>
#include <string>

#include "engine/core/StaticRegistry.h"
#include "game/economy/CoinsController.h"
#include "game/economy/MainPanelController.h"
#include "game/frame/SaveKeys.h"
#include "game/platform/SolimHelper.h"
#include "game/tables/DataController.h"

std::function<void()> ItemButton::OnSpeedQueueLvUp;
ENGINE_STATIC_RESET(ItemButton_OnSpeedQueueLvUp, [] { ItemButton::OnSpeedQueueLvUp = nullptr; });

namespace {

// The analytics events of the upgrades carry the first world's name in every world; the
// purchase reports them with the level only in the first world.
const char* EventPrefix(ItemType type) {
  switch (type) {
    case ItemType::m_iToolslv:
      return "world1_tools_lv";
    case ItemType::m_iSpeedlv:
      return "world1_speed_lv";
    case ItemType::m_iGarbagelv:
      return "world1_garbage_lv";
  }
  return "";
}

int Level(ItemType type) {
  MainPanelController& p = MainPanelController::Instance();
  switch (type) {
    case ItemType::m_iToolslv:
      return p.m_iToolsLv();
    case ItemType::m_iSpeedlv:
      return p.m_iSpeedLv();
    case ItemType::m_iGarbagelv:
      return p.m_iGarbagelv();
  }
  return 0;
}

void SetLevel(ItemType type, int level) {
  MainPanelController& p = MainPanelController::Instance();
  switch (type) {
    case ItemType::m_iToolslv:
      p.Setm_iToolsLv(level);
      return;
    case ItemType::m_iSpeedlv:
      p.Setm_iSpeedLv(level);
      return;
    case ItemType::m_iGarbagelv:
      p.Setm_iGarbagelv(level);
      return;
  }
}

// Tools buy capacity, speed buys queue places, garbage buys tickets: each kind's price sits in
// its own table at the current level.
float PriceAt(ItemType type, int level) {
  DataController& d = DataController::Instance();
  switch (type) {
    case ItemType::m_iToolslv:
      return d.CapacityDataList.at(level).LvPice;
    case ItemType::m_iSpeedlv:
      return d.QueueDataList.at(level).LvPice;
    case ItemType::m_iGarbagelv:
      return d.TicketsDataList.at(level).LvPice;
  }
  return 0;
}

bool AtTop(int level) {
  return static_cast<float>(level) == MainPanelController::Instance().m_iCurrentMaxLevel();
}

std::string LvLabel(int level) {
  return "Lv." + std::to_string(level);
}

}  // namespace

void ItemButton::Init() {
  if (LvText) LvText->text = LvLabel(Level(itemType));
}

float ItemButton::RefreshPrice(ItemType type) {
  int level = Level(type);
  float price = PriceAt(type, level);
  engine::Text* label = LvPrice.get();
  if (!label) return price;
  const bool top = AtTop(level);
  const bool same =
      label == shownOn_ && type == shownType_ && top == shownTop_ &&
      std::bit_cast<std::uint32_t>(price) == std::bit_cast<std::uint32_t>(shownFor_) &&
      label->text == shownPrice_;
  if (!same) {
    label->text = top ? "Max" : "$ " + CoinsController::GetCoinUnitNumber(price);
    shownPrice_ = label->text;
    shownOn_ = label;
    shownType_ = type;
    shownFor_ = price;
    shownTop_ = top;
  }
  return price;
}

void ItemButton::RefreshStaticUI(ItemType type) {
  float balance = CoinsController::Instance().Coins();
  float price = RefreshPrice(type);
  bool grey = balance - price <= 0 || AtTop(Level(type));
  if (!NoColorbg) return;
  if (grey) {
    NoColorbg->material = NoColor;
  } else {
    NoColorbg->material = {};  // the background's own look
  }
}

void ItemButton::OnClickButton() {
  if (animator) animator->Play("LevelUpButton");
  LevelUpClick(itemType);
}

void ItemButton::LevelUpClick(ItemType type) {
  int level = Level(type);
  // The first upgrade of a kind is counted on every tap at level 1, bought or not, in every
  // world: it tells how many players look at an upgrade at all.
  if (level == 1) SolimHelper::Solim_EventStatistics(EventPrefix(type) + std::to_string(level));

  float balance = CoinsController::Instance().Coins();
  float price = RefreshPrice(type);
  // A balance exactly equal to the price does not buy.
  if (balance - price <= 0 || AtTop(level)) return;

  int bought = level + 1;
  SetLevel(type, bought);
  if (LvText) LvText->text = LvLabel(bought);
  // The charge is the price the player saw and the balance was tested against, that of the
  // level before the purchase. The button then shows the next level's price (or "Max").
  RefreshPrice(type);
  CoinsController::Instance().DecreaseCoins(price, true);

  if (SaveKeys::CurrentWorld() == SecenesTypeName(SecenesType::World_1)) {
    SolimHelper::Solim_EventStatistics(EventPrefix(type) + std::to_string(bought));
  }
  if (type == ItemType::m_iSpeedlv && bought <= kQueueRevealMaxSpeedLv && OnSpeedQueueLvUp) {
    OnSpeedQueueLvUp();
  }
}
