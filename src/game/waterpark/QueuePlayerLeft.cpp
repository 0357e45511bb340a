// The left side queue's end of line.
#include "game/waterpark/QueuePlayerLeft.h"

#include "game/waterpark/PlayerManager.h"

void QueuePlayerLeft::OnTriggerEnter(engine::Collider& /*other*/) {
  if (PlayerManager::Instance) PlayerManager::Instance->DOPauseQueueLeft();
}
