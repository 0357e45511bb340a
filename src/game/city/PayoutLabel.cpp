// A payout label's drift and end.
#include "game/city/PayoutLabel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/present/TextMesh.h"
#include "engine/tween/TweenSystem.h"
#include "game/city/CitysObjTools.h"

PayoutLabel::PayoutLabel() {
  RegisterMethod("DestroyEvents", [this] { DestroyEvents(); });
}

void PayoutLabel::Start() {
  engine::Transform& t = transform();
  if (face && t.childCount() > 0) {
    if (auto* amount = t.GetChild(0)->gameObject().GetComponent<engine::TextMesh>()) {
      face->text = amount->text;
    }
  }
  scene().System<engine::TweenSystem>().LocalMove(t, t.localPosition() + rise, riseTime);
}

void PayoutLabel::DestroyEvents() {
  scene().Destroy(&gameObject());
  if (!CitysObjTools::Instances) return;
  auto& labels = CitysObjTools::Instances->NumberListPool;
  auto it = std::find_if(labels.begin(), labels.end(),
                         [this](const auto& label) { return label.get() == &gameObject(); });
  if (it != labels.end()) labels.erase(it);
}
