// The coin counter's number. It follows the coin change event: at each new balance reported it
// counts from the value it shows to that balance, over a second, and (where the scene asks for
// it) swells to one and a half times its size and settles back. While hidden it takes the balance
// at once. It stops on exactly the balance's text.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Multicast.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

class CoinsText : public engine::Component {
 public:
  // Seconds of the count and of the swell.
  float valueAnimDuration = 1;
  bool scaleAnim = false;
  // The swell's size, relative to the resting scale.
  float scaleFactor = 1.5f;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // The coin change listener: the balance is now `count`.
  void Refresh(float count);
  void SetText(float count);
  void ScaleAnim(const engine::Vector3& toScale, float animDeley, float duration);

  float currentValue() const { return currentValue_; }
  const engine::Vector3& defaultScale() const { return defaultScale_; }

 private:
  void OnScaleDone();

  engine::Text* text_ = nullptr;
  float currentValue_ = 0;
  // What the running count counts to.
  float targetValue_ = 0;
  engine::Vector3 defaultScale_{1, 1, 1};
  engine::Tween countTween_;
  engine::Tween scaleTween_;
  engine::Multicast<float>::Handle listener_ = 0;
};
