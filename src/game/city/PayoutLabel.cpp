// A payout label's drift and end.
#include "game/city/PayoutLabel.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
  TakeLane();
  // At an even pace, so labels that start one after another in a lane keep their distance.
  scene()
      .System<engine::TweenSystem>()
      .LocalMove(t, t.localPosition() + rise, riseTime)
      .SetEase(engine::Ease::Linear);
}

void PayoutLabel::TakeLane() {
  engine::Transform& t = transform();
  engine::Transform* parent = t.parent();
  if (!parent || laneStep <= 0 || gap <= 0) return;
  const engine::Vector3 start = t.localPosition();
  // Lane 0 straight up, then one to the left and one to the right.
  const float offsets[kLanes] = {0, -laneStep, laneStep, -2 * laneStep, 2 * laneStep};
  int best = 0;
  float bestRoom = -1;
  for (int lane = 0; lane < kLanes; ++lane) {
    const float x = start.x + offsets[lane];
    // How far the label in this lane nearest the start has gone from it.
    float room = std::numeric_limits<float>::max();
    for (int i = 0; i < parent->childCount(); ++i) {
      engine::Transform* other = parent->GetChild(i);
      if (other == &t || !other->gameObject().activeSelf()) continue;
      if (!other->gameObject().GetComponent<PayoutLabel>()) continue;
      const engine::Vector3 at = other->localPosition();
      if (std::abs(at.x - x) > laneStep * 0.5f) continue;
      room = std::min(room, std::hypot(at.y - start.y, at.z - start.z));
    }
    if (room >= gap) {
      best = lane;
      break;
    }
    if (room > bestRoom) {
      bestRoom = room;
      best = lane;
    }
  }
  t.SetLocalPosition({start.x + offsets[best], start.y, start.z});
}
