// An ornament row: its texts and its purchase.
#include "game/city/OrnamentalItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/city/CitysOrnamentlsManager.h"
#include "game/economy/CoinsController.h"
#include "game/presentation/Shake.h"
#include "game/tables/DataController.h"

namespace {
// Shows an ornament's level and next price, and sells that next level. A click takes the coins
// first, then has the manager raise the level, and finally refreshes the row; a refused payment
// ends the click with the level unchanged.
float PriceOf(int level) {
  return DataController::Instance().OrnamentDataList.at(level).LvPice;
}
}  // namespace

int OrnamentalItem::Level() const {
  CitysOrnamentlsManager* m = CitysOrnamentlsManager::Instances;
  return m ? m->GetCurrentItemsLv(OrnamentalType) : 0;
}

void OrnamentalItem::Refresh() {
  if (!IsOrnament(OrnamentalType) || !CitysOrnamentlsManager::Instances) return;
  const int level = Level();
  const bool top = level == kMaxLevel;
  if (LvBttton) LvBttton->interactable = !top;
  if (Lv) Lv->text = "Lv." + std::to_string(level);
  // At the top level the price lookup is skipped, as there is no next level to sell.
  if (LvPrice) LvPrice->text = top ? "Max" : CoinsController::GetCoinUnitNumber(PriceOf(level + 1));
}

void OrnamentalItem::OnClick() {
  // The manager is checked before paying, because UpLvVenues does nothing without one and the
  // coins would already be spent.
  if (!IsOrnament(OrnamentalType) || !CitysOrnamentlsManager::Instances) return;
  if (!IsDecreaseCoins()) return;
  UpLvVenues();
  Refresh();
}

bool OrnamentalItem::IsDecreaseCoins() {
  // Prices are listed by the level being bought: going from level 2 to 3 costs entry 3.
  const float price = PriceOf(Level() + 1);
  CoinsController& coins = CoinsController::Instance();
  // Having exactly the price is enough: 500 coins against 500 leaves 0 and passes.
  if (coins.Coins() - price < 0) {
    if (LvPrice) {
      if (auto* shake = LvPrice->GetComponent<Shake>()) shake->StartShake();
    }
    return false;
  }
  coins.DecreaseCoins(price, true);
  return true;
}

void OrnamentalItem::UpLvVenues() {
  if (CitysOrnamentlsManager* m = CitysOrnamentlsManager::Instances)
    m->OrnamentalLvUp(OrnamentalType);
}
