// Scenario commands of the economy: the coin figures of the current world and the progression
// levels, to read them back and to give a scenario the balance it needs.
//   coins          prints "Coins=... TempCoins=..."
//   coins set N    sets the balance through the game's own write (clamped at 0, reported)
//   levels         prints the three upgrade levels of the current world and the level-up number
#include <ostream>

#include "cli/ScenarioCommands.h"
#include "cli/ScenarioRunner.h"
#include "game/economy/CoinsController.h"
#include "game/economy/MainPanelController.h"

namespace cli {

void RegisterEconomyCommands(ScenarioRunner& runner) {
  runner.AddCommand("coins", [&runner](const ScenarioRunner::Args& a) {
    CoinsController& coins = CoinsController::Instance();
    if (a.size() == 3 && a[1] == "set") {
      coins.SetCoins(ParseFloat(a[2], "the balance"));
      return;
    }
    Expect(a, 0, 0, "coins | coins set N");
    // Coins() reports to the coin counter like any read in the game; that is harmless here.
    float balance = coins.Coins();
    runner.out() << "Coins=" << ScenarioRunner::FormatFloat(balance)
                 << " TempCoins=" << ScenarioRunner::FormatFloat(coins.TempCoins()) << "\n";
  });
  runner.AddCommand("levels", [&runner](const ScenarioRunner::Args& a) {
    Expect(a, 0, 0, "levels");
    MainPanelController& p = MainPanelController::Instance();
    runner.out() << "m_iToolsLv=" << p.m_iToolsLv() << " m_iSpeedLv=" << p.m_iSpeedLv()
                 << " m_iGarbagelv=" << p.m_iGarbagelv()
                 << " m_iCurrentLevelUp=" << p.m_iCurrentLevelUp() << "\n";
  });
}

}  // namespace cli
