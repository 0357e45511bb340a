// The coin counter's landing point.
#include "game/presentation/CoinsAnimTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "game/presentation/Shake.h"

// Holds the last awakened target in a static pointer, and falls back to its own transform when no
// arrival point is set.
CoinsAnimTarget* CoinsAnimTarget::Instances = nullptr;
ENGINE_STATIC_RESET(CoinsAnimTarget_Instances, [] { CoinsAnimTarget::Instances = nullptr; });

void CoinsAnimTarget::Awake() {
  Instances = this;
  trans_ = &transform();
}

void CoinsAnimTarget::OnDestroy() {
  // If B woke after A, destroying A leaves B registered.
  if (Instances == this) Instances = nullptr;
}

engine::Transform& CoinsAnimTarget::EndPos() {
  // Also covers a call made before Awake.
  if (!trans_) trans_ = &transform();
  if (!endpos) endpos = trans_;
  return *endpos;
}

void CoinsAnimTarget::StartShake() {
  if (shakeAnim) shakeAnim->StartShake();
}
