// The animation event that removes its object.
#include "game/presentation/AnimationEventsUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticRegistry.h"

// Removes the component's object when its clip fires "DestroyEvents", then tells the listeners
// which object is going.
engine::Multicast<engine::GameObject&> AnimationEventsUtils::DestroyEventsCallBack;
ENGINE_STATIC_RESET(AnimationEventsUtils_DestroyEventsCallBack,
                    [] { AnimationEventsUtils::DestroyEventsCallBack.Clear(); });

AnimationEventsUtils::AnimationEventsUtils() {
  RegisterMethod("DestroyEvents", [this] { DestroyEvents(); });
}

void AnimationEventsUtils::DestroyEvents() {
  // A second event in the same frame stops here, so listeners hear of an object once.
  if (destroyRequested() || gameObject().destroyRequested()) return;
  scene().Destroy(&gameObject());
  if (DestroyEventsCallBack.HasListeners()) DestroyEventsCallBack.Raise(gameObject());
}
