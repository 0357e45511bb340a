// Lets an animation end its object: the city's payout label ("+0.04K" over the vehicle) plays
// its rise and its last event, "DestroyEvents", removes it. The city keeps a list of the labels
// alive; it hears each removal through DestroyEventsCallBack and takes the label off its list.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Multicast.h"

namespace engine {
class GameObject;
}

class AnimationEventsUtils : public engine::Component {
 public:
  // Told of each object an animation event removes, before it goes at the end of the frame.
  static engine::Multicast<engine::GameObject&> DestroyEventsCallBack;

  AnimationEventsUtils();
  void DestroyEvents();
};
