// Ornament levels per world.
#include "game/city/CitysOrnamentlsManager.h"

#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "engine/core/StaticRegistry.h"
#include "game/frame/SaveKeys.h"

// Keeps ornament levels in the save store under a key made of the kind's name and scenesType. The
// two private accessors take the kind from ornamentalTypeTemp, so the public methods must set it
// before using them. A purchase saves the raised level before it raises the event, so a listener
// that asks for the level already gets the new one.
CitysOrnamentlsManager* CitysOrnamentlsManager::Instances = nullptr;
ENGINE_STATIC_RESET(CitysOrnamentlsManager_Instances,
                    [] { CitysOrnamentlsManager::Instances = nullptr; });

void CitysOrnamentlsManager::OnDestroy() {
  if (Instances == this) Instances = nullptr;
}

int CitysOrnamentlsManager::m_iCurrentItemLv() {
  // A kind with no saved value reads as level 0.
  m_icurrentItemlv = engine::Services::Save().GetInt(
      SaveKeys::OfWorld(OrnamentalName(ornamentalTypeTemp), scenesType), 0);
  return m_icurrentItemlv;
}

void CitysOrnamentlsManager::Setm_iCurrentItemLv(int value) {
  m_icurrentItemlv = value;
  engine::Services::Save().SetInt(SaveKeys::OfWorld(OrnamentalName(ornamentalTypeTemp), scenesType),
                                  value);
}

int CitysOrnamentlsManager::GetCurrentItemsLv(Ornamental _ornamental) {
  ornamentalTypeTemp = _ornamental;
  return m_iCurrentItemLv();
}

void CitysOrnamentlsManager::OrnamentalLvUp(Ornamental _ornamental) {
  ornamentalTypeTemp = _ornamental;
  Setm_iCurrentItemLv(m_iCurrentItemLv() + 1);
  if (OrnamentalLvUpEvent.HasListeners()) OrnamentalLvUpEvent.Raise(_ornamental);
}
