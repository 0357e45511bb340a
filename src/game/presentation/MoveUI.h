// A rising coin label (a 3D text such as "x2"): after a short delay it drifts to its end point,
// shrinks to 0.4 of its size and fades out, and then it is gone. The move and the shrink take
// `Speed` seconds, the fade 5 s; whichever of them ends first ends the label, and each that
// ends raises OnComplete (the move and the shrink end together, so OnComplete is heard twice).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class MoveUI : public engine::Component {
 public:
  // How long the fade lasts, and how small the label ends.
  static constexpr float kFadeSeconds = 5;
  static constexpr float kEndScale = 0.4f;

  // Raised by each completion of the label's tweens.
  engine::UIEvent OnComplete;

  MoveUI();

  // Shows `coinsUpCount` on the label and sends it to `endPos`: a move and a shrink over
  // `speed` seconds, starting after `deltayPlay` seconds.
  void StartAnim(const std::string& coinsUpCount, engine::Transform& endPos, float speed,
                 float deltayPlay);
  void OnMoveUI();
  void DoMoveUI();
  void DoMoveCallBack();
  void InitAnim();

 private:
  engine::Transform* StartPosition = nullptr;
  // The end point is another object of the scene, so it is held by a reference that reads as
  // empty once that object is gone.
  engine::Ref<engine::GameObject> EndPosition;
  float Speed = 1;
  float DeltayPlay = 0;
  engine::Tween tweener;
  engine::Vector3 tempPos{0, 0, 0};
  engine::Vector3 tempScal{1, 1, 1};
};
