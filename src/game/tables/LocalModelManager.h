// The shared access point of the seven tables the game loads. Each accessor creates its model on
// first use (which reads the table file) and returns that same model ever after, so a table is
// read at most once per process, normally by the data controller at start-up.
#pragma once

#include <memory>

#include "game/tables/TableClasses.h"

namespace TableTool {

class LocalModelManager {
 public:
  static LocalModelManager& Instance();

  // The accessors carry the names of the tables they return, so inside this class those names
  // mean the accessors; the row classes are TableTool::LevelUpModel_LevelUp and so on.
  LevelUpModel_LevelUpModel& LevelUpModel_LevelUp();
  LevelUpQueueModel_QueueModel& LevelUpQueueModel_Queue();
  LevelUpCapacityModel_CapacityModel& LevelUpCapacityModel_Capacity();
  LevelUpTicketsModel_TicketsModel& LevelUpTicketsModel_Tickets();
  LeevelOrnamentUpgrades_OrnamentModel& LeevelOrnamentUpgrades_Ornament();
  LeevelStreetlampUpgrades_DecorationModel& LeevelStreetlampUpgrades_Decoration();
  LevelOfflineRewardModel_OfflineRewardModel& LevelOfflineRewardModel_OfflineReward();

 private:
  std::unique_ptr<LevelUpModel_LevelUpModel> levelUp_;
  std::unique_ptr<LevelUpQueueModel_QueueModel> queue_;
  std::unique_ptr<LevelUpCapacityModel_CapacityModel> capacity_;
  std::unique_ptr<LevelUpTicketsModel_TicketsModel> tickets_;
  std::unique_ptr<LeevelOrnamentUpgrades_OrnamentModel> ornament_;
  std::unique_ptr<LeevelStreetlampUpgrades_DecorationModel> streetlamp_;
  std::unique_ptr<LevelOfflineRewardModel_OfflineRewardModel> offlineReward_;
};

}  // namespace TableTool
