// Ornaments and the venue stand: per-world levels in the save, the objects on show, the income
// effects collected for the popup's close, and the stand's levels and upgrade burst.
#include <gtest/gtest.h>

#include <vector>

#include "CityFixture.h"
#include "engine/core/GameObject.h"
#include "engine/present/ParticleSystem.h"
#include "game/city/CitysOrnamentlsManager.h"
#include "game/city/CitysOrnaments.h"
#include "game/city/CitysOrnamentsIncome.h"
#include "game/city/VenueUpLvItems.h"
#include "game/city/VenueUpLvManager.h"

namespace {

using citytest::CityFixture;

// The tests save a level or buy through the manager, let frames pass, and then read the outcome
// from the save, from the active flags of the objects on the street and from their particle
// systems. Levels written to the save before the city is built are the ones it comes up with.
// Purchases queue their effects on the manager's event, and nothing plays until the popup is
// closed. The stand tests follow the same pattern, with their own manager and a list of upgraded
// types instead of the event.
class OrnamentsTest : public CityFixture {
 protected:
  // The reference points into the world's own display list, so it holds only while that list
  // stands. An absent kind throws, which fails the test where it is looked up.
  const OrnamentsType& Kind(Ornamental o, SecenesType w = SecenesType::World_1) {
    for (const auto& entry : World(w).display->OrnamentsList) {
      if (entry.OrnamentType == o) return entry;
    }
    throw std::runtime_error("no ornaments of that kind");
  }
  std::vector<bool> Shown(Ornamental o, SecenesType w = SecenesType::World_1) {
    std::vector<bool> out;
    for (const auto& obj : Kind(o, w).Ornaments) out.push_back(obj->activeSelf());
    return out;
  }
  // Counts in World_1 only. Each object of the kind must carry the income component and its
  // particle system, as both are used unchecked.
  int Playing(Ornamental o) {
    int n = 0;
    for (const auto& obj : Kind(o).Ornaments) {
      n += obj->GetComponent<CitysOrnamentsIncome>()->particleSystem->isPlaying() ? 1 : 0;
    }
    return n;
  }
  // What the main panel does when the venue-stands popup closes.
  void ClosePopup() {
    auto& event = CitysOrnamentlsManager::Instances->OrnamentalPlayParticleEvent;
    if (event.HasListeners()) {
      event.Raise();
      // Clearing after raising uses up the queued calls. Without it the next close would play them
      // again with no purchase in between.
      event.Clear();
    }
  }
  void SwitchTo(SecenesType w) {
    // The world is switched only through its saved name, and the two frames that follow let the
    // scene take the change up.
    store.SetString("SecenesType", SecenesTypeName(w));
    Frames(2);
  }
};

TEST_F(OrnamentsTest, TheStreetShowsTheSavedLevelsOfItsOwnWorld) {
  store.SetInt("SnackCar_World_1", 3);
  // The key joins kind and world, so this tree belongs to World_2 and must not appear while
  // World_1 is on show.
  store.SetInt("Tree_World_2", 1);
  Build(2);
  Frames(2);
  EXPECT_EQ(Shown(Ornamental::SnackCar), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(Shown(Ornamental::Tree), std::vector<bool>(5, false)) << "a new world shows none";
  SwitchTo(SecenesType::World_2);
  EXPECT_EQ(CitysOrnamentlsManager::Instances, World(SecenesType::World_2).ornaments);
  EXPECT_EQ(CitysOrnamentlsManager::Instances->GetCurrentItemsLv(Ornamental::Tree), 1);
  EXPECT_EQ(CitysOrnamentlsManager::Instances->GetCurrentItemsLv(Ornamental::SnackCar), 0);
  EXPECT_EQ(Shown(Ornamental::Tree, SecenesType::World_2)[0], true);
}

TEST_F(OrnamentsTest, ClosingThePopupPlaysTheKindBoughtLastOncePerPurchase) {
  Build();
  Frames(2);
  CitysOrnamentlsManager& m = *World().ornaments;
  ClosePopup();
  EXPECT_EQ(Playing(Ornamental::Ballon), 0) << "no purchase, nothing plays";
  m.OrnamentalLvUp(Ornamental::Ballon);
  m.OrnamentalLvUp(Ornamental::Ballon);
  // Tree comes last on purpose: three calls are queued, two of them from Ballon, yet the close
  // plays only Tree.
  m.OrnamentalLvUp(Ornamental::Tree);
  EXPECT_EQ(store.GetInt("Ballon_World_1", -1), 2);
  EXPECT_EQ(Shown(Ornamental::Ballon), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(m.OrnamentalPlayParticleEvent.Count(), 3u) << "one call per purchase";
  EXPECT_EQ(Playing(Ornamental::Tree), 0) << "not before the popup closes";
  ClosePopup();
  EXPECT_EQ(Playing(Ornamental::Tree), 1);
  EXPECT_EQ(Playing(Ornamental::Ballon), 0) << "only the kind bought last";
  EXPECT_FALSE(m.OrnamentalPlayParticleEvent.HasListeners());
}

TEST_F(OrnamentsTest, PurchasesAfterARoundTripThroughAnotherWorldStillShow) {
  Build(2);
  Frames(2);
  SwitchTo(SecenesType::World_2);
  SwitchTo(SecenesType::World_1);
  // Instances is read after the second switch, so the purchase goes to whichever manager the round
  // trip left current, and that must be World_1's again.
  CitysOrnamentlsManager::Instances->OrnamentalLvUp(Ornamental::Security);
  EXPECT_EQ(Shown(Ornamental::Security)[0], true);
  EXPECT_EQ(Shown(Ornamental::Security, SecenesType::World_2)[0], false);
  EXPECT_EQ(store.GetInt("Security_World_2", 0), 0);
}

class StandTest : public CityFixture {
 protected:
  VenueUpLvItems& Stand() { return *World().stand; }
  std::vector<bool> Shown() {
    std::vector<bool> out;
    for (const auto& obj : Stand().UpgradeItems) out.push_back(obj->activeSelf());
    return out;
  }
  // A stand shows the one object of its level, not all up to it: level 3 gives false, false, true,
  // false, false. A level outside 1 to 5 gives five false flags and never indexes the vector.
  static std::vector<bool> Only(int level) {
    std::vector<bool> v(5, false);
    if (level >= 1 && level <= 5) v[static_cast<std::size_t>(level - 1)] = true;
    return v;
  }
};

TEST_F(StandTest, TheStandShowsItsLevelAndMovesOnUpToItsLast) {
  Build();
  Frames(1);
  EXPECT_EQ(Shown(), Only(1)) << "a stand starts at level 1";
  VenueUpLvManager& m = *World().venues;
  // Two upgrades take the stand from 1 to 3, but its type is listed only once.
  m.UpgradeItems(venueType::character);
  m.UpgradeItems(venueType::character);
  EXPECT_EQ(Shown(), Only(3));
  EXPECT_EQ(store.GetInt("character_World_1", 0), 3);
  EXPECT_EQ(VenueUpLvManager::CurrentUpgradeTypeList, std::vector<venueType>{venueType::character});
  m.UpgradeItemsParticle();
  EXPECT_TRUE(Stand().Upgradeparticle->isPlaying());
  EXPECT_TRUE(VenueUpLvManager::CurrentUpgradeTypeList.empty());
  m.UpgradeItems(venueType::character);
  m.UpgradeItems(venueType::character);
  // Levels 4 and 5 have just been bought, so this call empties the list. Whatever it holds at the
  // end could then only come from the refused upgrade.
  m.UpgradeItemsParticle();
  m.UpgradeItems(venueType::character);  // at the last level
  EXPECT_EQ(Shown(), Only(5));
  EXPECT_EQ(store.GetInt("character_World_1", 0), 5);
  EXPECT_TRUE(VenueUpLvManager::CurrentUpgradeTypeList.empty()) << "nothing was upgraded";
}

TEST_F(StandTest, ASavedLevelOutsideTheStandsLevelsShowsNothing) {
  // A saved 0 is not the same as no saved level, which starts the stand at 1.
  store.SetInt("character_World_1", 0);
  Build();
  Frames(1);
  EXPECT_EQ(Shown(), Only(0));
  store.SetInt("character_World_1", 9);
  // The level was written straight to the save, so the manager is told to read it again.
  World().venues->RefreshUpgrades();
  EXPECT_EQ(Shown(), Only(9));
  World().venues->UpgradeItems(venueType::character);
  EXPECT_EQ(Shown(), Only(9)) << "no upgrade past the last level";
}

}  // namespace
