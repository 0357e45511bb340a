// The city area of the scene: for each world its own street between the park and the upgrade
// panel (block templates, the zones, the cleaning vehicles, the ornaments, the venue stand and
// the boost effects), the tap boost shared by all worlds, the payout label and pickup effect
// templates, and the city's UI: the boost button in the main panel's right column and the
// ornament and venue rows of the venue-stands popup. What a scene editor would hold for the
// city.
//
//   City                          CitysTimeCountDown, CityWorlds
//     CleanerStop/Cleaner         CitysCleaner, CleanerVehicles; Vehicle_1 .. Vehicle_20 (one
//                                 vehicle for all worlds)
//   City_World_N                  made from a template when the world is first shown, a scene
//                                 root: CitysObjTools (Root is this object),
//                                 CitysOrnamentlsManager, VenueUpLvManager, CitysOrnaments,
//                                 CitysGarbageManager, StreetConveyor
//     citys_0 .. citys_9          the live blocks
//     CreateCollision, UninstallCollison, UninstallCityCollision   the zones
//     Set                         road, kerb, promenade, tunnels
//     Ornaments/<kind>_1 .. _5    CitysOrnamentsIncome
//     CharacterStand              VenueUpLvItems, its levels and boost effects
#pragma once

#include <array>

namespace engine {
class GameObject;
class Scene;
class TemplateLibrary;
}  // namespace engine

class CitysCleaner;
class CitysObjTools;
class CitysOrnaments;
class CitysOrnamentlsManager;
class CitysTimeCountDown;
class CityWorlds;
class StreetConveyor;
class VenueUpLvItems;
class VenueUpLvManager;

namespace scene {

struct CityOptions {
  // World_1 .. World_worlds get a city.
  int worlds = 4;
  // The boost button and the popup rows under UIRoot (MainPanel, its right and left columns and
  // the venue-stands popup are made where the panel has not made them).
  bool ui = true;
};

// One world's city as builders and tests reach it.
struct CityWorldParts {
  engine::GameObject* root = nullptr;
  CitysObjTools* tools = nullptr;
  StreetConveyor* conveyor = nullptr;
  CitysOrnamentlsManager* ornaments = nullptr;
  CitysOrnaments* display = nullptr;
  VenueUpLvManager* venues = nullptr;
  VenueUpLvItems* stand = nullptr;
};

struct CityParts {
  engine::GameObject* root = nullptr;
  CitysTimeCountDown* countdown = nullptr;
  CityWorlds* switcher = nullptr;
  // The cleaning vehicle all worlds share.
  CitysCleaner* cleaner = nullptr;
  // The venue-stands popup and its rows' container, the boost button (nullptr without UI).
  engine::GameObject* popup = nullptr;
  engine::GameObject* content = nullptr;
  engine::GameObject* boostButton = nullptr;
};

// The parts of a world's city (CityWorlds makes it the first time the world is shown).
CityWorldParts FindCityWorld(engine::GameObject& worldRoot);

// Builds the city into `s`, registering its templates in `templates`; `uiRoot` is the UI's root
// (may be nullptr without UI). Call inside the scene's build scope.
CityParts BuildCity(engine::Scene& s, engine::TemplateLibrary& templates,
                    engine::GameObject* uiRoot, const CityOptions& options = {});

}  // namespace scene
