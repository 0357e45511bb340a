// The right side queue's end of line.
#include "game/waterpark/QueuePlayerRight.h"

#include "game/waterpark/PlayerManager.h"

void QueuePlayerRight::OnTriggerEnter(engine::Collider& /*other*/) {
  if (PlayerManager::Instance) PlayerManager::Instance->DOPauseQueueRight();
}
