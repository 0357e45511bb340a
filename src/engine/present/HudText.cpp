// Floating labels: record, rise, fade, expire.
#include "engine/present/HudText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/present/PresentationSystem.h"

namespace engine {
namespace {
// The record's first size: a few minutes of a busy park.
constexpr std::size_t kFirstHistorySize = 256;
}  // namespace

// A limit of 0 empties the record. Otherwise the oldest entries make room first, then the ring
// grows if it is full, then the record goes in behind the newest. With a limit of 3 the fourth
// push moves first_ to 1 and size_ to 2, so the record lands in slot (1 + 2) % 3 = 0.
void HudLabelHistory::Push(HudLabelRecord rec, std::size_t limit) {
  if (limit == 0) {
    clear();
    return;
  }
  // A loop, not a single drop, because the caller may pass a lower limit than last time. The
  // ring's storage doesn't shrink then.
  while (size_ >= limit) {
    first_ = (first_ + 1) % items_.size();
    --size_;
  }
  // Also true for the very first push, when both are 0; growing here gives the modulo below a
  // nonzero divisor. With a limit of 10000 the sizes run 256, 512 and so on to 8192, then 10000.
  if (size_ == items_.size()) {
    // Full below the limit: grow, oldest first in the new ring.
    std::size_t grown = std::min(limit, std::max(kFirstHistorySize, items_.size() * 2));
    std::vector<HudLabelRecord> next;
    next.reserve(grown);
    for (std::size_t i = 0; i < size_; ++i) {
      next.push_back(std::move(items_[(first_ + i) % items_.size()]));
    }
    // Fills the unused slots with blank records, since later pushes assign to a slot by index.
    next.resize(grown);
    items_ = std::move(next);
    first_ = 0;
  }
  items_[(first_ + size_) % items_.size()] = std::move(rec);
  ++size_;
}

Vector3 HudText::DirectionVector(HudDirection d) {
  switch (d) {
    case HudDirection::Down:
      return {0, -1, 0};
    case HudDirection::Left:
      return {-1, 0, 0};
    case HudDirection::Right:
      return {1, 0, 0};
    case HudDirection::Up:
      break;
  }
  return {0, 1, 0};
}

void HudText::Show(std::string text, Transform* anchor, Color color, int size, float speed,
                   float acceleration, HudDirection direction) {
  Show(std::move(text), anchor, color, size, speed, acceleration, 1, direction);
}

void HudText::Show(std::string text, Transform* anchor, Color color, int size, float speed,
                   float acceleration, float accelerationScale, HudDirection direction) {
  // The text is copied here because the label below takes the original by move.
  HudLabelRecord rec{text,
                     anchor ? anchor->gameObject().name : std::string(),
                     color,
                     size,
                     speed,
                     acceleration,
                     accelerationScale,
                     direction,
                     scene().time().time};
  shown_.Push(std::move(rec), historyLimit);
  ++shownCount_;

  // Comes after the recording, so an inactive emitter still adds to shown_ and shownCount_.
  if (!isActiveAndEnabled()) return;
  HudLabel label;
  label.text = std::move(text);
  label.anchor = anchor ? Ref<GameObject>(&anchor->gameObject()) : Ref<GameObject>(&gameObject());
  label.anchorPosition = label.anchor->transform().position();
  label.direction = DirectionVector(direction);
  label.color = color;
  label.baseAlpha = color.a;
  label.size = size;
  label.speed = speed;
  label.acceleration = acceleration * accelerationScale;
  labels_.push_back(std::move(label));
}

void HudText::Awake() {
  labels_.reserve(32);
}

void HudText::OnEnable() {
  scene().System<PresentationSystem>().Add(*this);
}

void HudText::OnDisable() {
  // The system may be absent here, in which case there is no list to leave.
  if (auto* p = scene().FindSystem<PresentationSystem>()) p->Remove(*this);
  // Labels are drawn over the world by the emitter; switched off, they are gone.
  labels_.clear();
}

void HudText::Advance(float dt) {
  if (labels_.empty()) return;
  for (HudLabel& l : labels_) {
    if (GameObject* a = l.anchor.get()) l.anchorPosition = a->transform().position();
    // Speed at the middle of the step, so the distance does not depend on the frame rate.
    l.offset += (l.speed + l.acceleration * (l.age + dt / 2)) * dt;
    // Age moves on after the offset, which needs the age at the start of the step. With speed 1
    // and acceleration 2, one step of 1 s moves 2 units, and two of 0.5 s move 0.75 + 1.25, the
    // same.
    l.age += dt;
    // A lifetime of 0 or less skips the division and gives alpha 0; the label is then erased below
    // in the same call.
    const float left = lifetime > 0 ? 1 - l.age / lifetime : 0;
    l.color.a = l.baseAlpha * std::clamp(left, 0.0f, 1.0f);
  }
  std::erase_if(labels_, [this](const HudLabel& l) { return l.age >= lifetime; });
}

}  // namespace engine
