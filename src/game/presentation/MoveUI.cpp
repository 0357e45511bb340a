// The rising coin label's drift, shrink and fade.
#include "game/presentation/MoveUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/present/TextMesh.h"
#include "engine/tween/TweenSystem.h"

// Runs a label through its life: StartAnim stores the settings and the starting pose, a delayed
// call by name reaches DoMoveUI, and that starts the fade, move and shrink. Each tween reports to
// DoMoveCallBack, which ends in the object's destruction. The name registered here must match the
// one OnMoveUI invokes.
MoveUI::MoveUI() {
  RegisterMethod("DoMoveUI", [this] { DoMoveUI(); });
}

void MoveUI::StartAnim(const std::string& coinsUpCount, engine::Transform& endPos, float speed,
                       float deltayPlay) {
  tweener.Kill();
  StartPosition = &transform();
  EndPosition = &endPos.gameObject();
  Speed = speed;
  DeltayPlay = deltayPlay;
  // Recorded before any tween runs, because InitAnim puts this pose back.
  tempPos = transform().localPosition();
  tempScal = transform().localScale();
  if (auto* text = GetComponentInChildren<engine::TextMesh>(true)) text->text = coinsUpCount;
  OnMoveUI();
}

void MoveUI::OnMoveUI() {
  Invoke("DoMoveUI", DeltayPlay);
}

void MoveUI::DoMoveUI() {
  engine::TweenSystem& tweens = scene().System<engine::TweenSystem>();
  // Tweens may finish after the label is gone, so the callback holds a reference it can test, not
  // a bare this.
  auto done = [self = engine::Ref<MoveUI>(this)] {
    if (self) self->DoMoveCallBack();
  };
  if (auto* text = GetComponentInChildren<engine::TextMesh>(true)) {
    engine::Ref<engine::TextMesh> label(text);
    tweener = tweens
                  .Fade([label] { return label ? label->color : engine::Color{}; },
                        [label](const engine::Color& c) {
                          if (label) label->color = c;
                        },
                        0, kFadeSeconds)
                  .SetLink(gameObject())
                  .OnComplete(done);
  }
  // Without its end point (gone from the scene) the label shrinks and fades where it is.
  if (engine::GameObject* end = EndPosition.get()) {
    tweens.Move(*StartPosition, end->transform().position(), Speed).OnComplete(done);
  }
  tweens.Scale(*StartPosition, kEndScale, Speed).OnComplete(done);
}

void MoveUI::DoMoveCallBack() {
  // Stops the fade, the one tween kept in a field. With Speed 1 the move ends after 1 s, so the
  // fade is cut with 4 of its 5 s left.
  tweener.Kill();
  OnComplete.Invoke();
  InitAnim();
}

void MoveUI::InitAnim() {
  transform().SetLocalPosition(tempPos);
  transform().SetLocalScale(tempScal);
  scene().Destroy(&gameObject());
}
