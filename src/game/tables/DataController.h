// The balance numbers as the game rules see them: at start-up the data controller reads the
// seven loaded tables and keeps one record per level (per id for the offline reward) in seven
// maps. Every rule looks its number up there with the current level as the key; the maps stay
// empty until Init has run and never change after it.
#pragma once

#include "game/frame/SaveKeyRanges.h"
#include "game/tables/CapacityData.h"
#include "game/tables/LevelUpData.h"
#include "game/tables/OfflineRewardData.h"
#include "game/tables/OrnamentData.h"
#include "game/tables/QueueData.h"
#include "game/tables/RecordMap.h"
#include "game/tables/StreetlampData.h"
#include "game/tables/TicketsData.h"

class DataController {
 public:
  // The shared controller, created on first use.
  static DataController& Instance();

  // Step 3 of the start-up sequence: InitGameData.
  void Init();
  // Reads every loaded table and fills the maps, then logs "Loading data completed....". Each
  // table's keys must run 1, 2, 3 ... without gaps or repeats: an id inside a table's range that
  // has no row throws std::runtime_error naming the table and the id, which ends the start-up.
  void InitGameData();

  // The highest level each saved level may hold: the last level of its records. A kind whose
  // records are not loaded (before Init) keeps INT_MAX, and so does the venue, whose levels are
  // the city scene's.
  SavedLevelLimits SavedLevels() const;

  RecordMap<LevelUpData> levelUpDatas{"LevelUpData"};
  RecordMap<QueueData> QueueDataList{"QueueData"};
  RecordMap<CapacityData> CapacityDataList{"CapacityData"};
  RecordMap<TicketsData> TicketsDataList{"TicketsData"};
  RecordMap<OfflineRewardData> OfflineRewardDataList{"OfflineRewardData"};
  RecordMap<OrnamentData> OrnamentDataList{"OrnamentData"};
  RecordMap<StreetlampData> StreetlampDataList{"StreetlampData"};
};
