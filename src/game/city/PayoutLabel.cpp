// A payout label's drift and end.
#include "game/city/PayoutLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/present/TextMesh.h"
#include "engine/tween/TweenSystem.h"

void PayoutLabel::Start() {
  engine::Transform& t = transform();
  if (face && t.childCount() > 0) {
    if (auto* amount = t.GetChild(0)->gameObject().GetComponent<engine::TextMesh>()) {
      face->text = amount->text;
    }
  }
  scene().System<engine::TweenSystem>().LocalMove(t, t.localPosition() + rise, riseTime);
}
