// Where flying coins land: the coin counter's icon. The registered target is the one made last;
// a flight without a target of its own flies to it.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}
class Shake;

class CoinsAnimTarget : public engine::Component {
 public:
  // The target made last.
  static CoinsAnimTarget* Instances;

  // The exact arrival point; the target itself when the scene sets none.
  engine::Transform* endpos = nullptr;
  // An optional jolt of the counter.
  Shake* shakeAnim = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // The arrival point's transform.
  engine::Transform& EndPos();
  // Starts shakeAnim if the scene gave one.
  void StartShake();

 private:
  engine::Transform* trans_ = nullptr;
};
