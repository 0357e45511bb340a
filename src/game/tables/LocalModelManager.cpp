// Lazily created table models.
#include "game/tables/LocalModelManager.h"

#include "engine/core/StaticRegistry.h"

namespace TableTool {
namespace {
// The one shared manager owns the models, and each model holds its table's rows. An accessor
// passes its slot to Lazy, which builds the model on the first call, and building it reads the
// table file; later calls return the same object. A reference taken from here must not be used
// after the reset below.
std::unique_ptr<LocalModelManager> g_instance;

template <class Model>
Model& Lazy(std::unique_ptr<Model>& slot) {
  // The slot is filled even when the file could not be read, so a failed load leaves a short or
  // empty table and is not tried again.
  if (!slot) slot = std::make_unique<Model>();
  return *slot;
}
}  // namespace

// A fresh manager forgets every model, so the next access reads its table again.
ENGINE_STATIC_RESET(LocalModelManager_Instance, [] { g_instance.reset(); });

LocalModelManager& LocalModelManager::Instance() {
  if (!g_instance) g_instance = std::make_unique<LocalModelManager>();
  return *g_instance;
}

LevelUpModel_LevelUpModel& LocalModelManager::LevelUpModel_LevelUp() {
  return Lazy(levelUp_);
}
LevelUpQueueModel_QueueModel& LocalModelManager::LevelUpQueueModel_Queue() {
  return Lazy(queue_);
}
LevelUpCapacityModel_CapacityModel& LocalModelManager::LevelUpCapacityModel_Capacity() {
  return Lazy(capacity_);
}
LevelUpTicketsModel_TicketsModel& LocalModelManager::LevelUpTicketsModel_Tickets() {
  return Lazy(tickets_);
}
LeevelOrnamentUpgrades_OrnamentModel& LocalModelManager::LeevelOrnamentUpgrades_Ornament() {
  return Lazy(ornament_);
}
LeevelStreetlampUpgrades_DecorationModel& LocalModelManager::LeevelStreetlampUpgrades_Decoration() {
  return Lazy(streetlamp_);
}
LevelOfflineRewardModel_OfflineRewardModel&
LocalModelManager::LevelOfflineRewardModel_OfflineReward() {
  return Lazy(offlineReward_);
}

}  // namespace TableTool
