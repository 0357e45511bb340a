// A floating-text emitter: each Show puts up one short label (an income "+12", a damage number)
// that sits on an anchor object, rises (or moves) along its direction with a start speed and an
// acceleration, fades out over `lifetime` seconds and is then removed. Offsets are in world
// units along the direction, added to the anchor's world position, which the label follows
// while the anchor lives and keeps once it is gone. A label without an anchor sits on the
// emitter.
//
// Every label asked for is also recorded in shown(), the newest last, so tests and the
// scenario runner can check what the player was told; the record keeps the latest
// `historyLimit` entries and shownCount() counts them all. Labels only move while the emitter
// is active; one asked of an inactive emitter is recorded but not put up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

enum class HudDirection { Up, Down, Left, Right };

// One Show call as it was asked for.
struct HudLabelRecord {
  std::string text;
  std::string anchorName;  // empty without an anchor
  Color color;
  int size = 0;
  float speed = 0;
  float acceleration = 0;
  float accelerationScale = 1;
  HudDirection direction = HudDirection::Up;
  double shownAt = 0;  // game time
};

// The latest labels asked for, oldest first. A ring: it grows in steps up to its limit and
// then overwrites the oldest, so a long game keeps a bounded record and a label costs no
// allocation once the ring has grown.
class HudLabelHistory {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = HudLabelRecord;
    using difference_type = std::ptrdiff_t;
    using pointer = const HudLabelRecord*;
    using reference = const HudLabelRecord&;
    const_iterator() = default;
    const_iterator(const HudLabelHistory* h, std::size_t i) : h_(h), i_(i) {}
    reference operator*() const { return (*h_)[i_]; }
    pointer operator->() const { return &(*h_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++i_;
      return old;
    }
    friend bool operator==(const const_iterator&, const const_iterator&) = default;

   private:
    const HudLabelHistory* h_ = nullptr;
    std::size_t i_ = 0;
  };

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The i-th oldest kept.
  const HudLabelRecord& operator[](std::size_t i) const {
    return items_[(first_ + i) % items_.size()];
  }
  const HudLabelRecord& front() const { return (*this)[0]; }
  const HudLabelRecord& back() const { return (*this)[size_ - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }
  void clear() {
    first_ = 0;
    size_ = 0;
  }
  // Keeps `rec` as the newest and at most `limit` in all, dropping the oldest.
  void Push(HudLabelRecord rec, std::size_t limit);

 private:
  std::vector<HudLabelRecord> items_;  // the ring; its size is the capacity
  std::size_t first_ = 0;
  std::size_t size_ = 0;
};

// A label on screen now, for the renderer.
struct HudLabel {
  std::string text;
  Ref<GameObject> anchor;
  Vector3 anchorPosition{0, 0, 0};  // the anchor's last known world position
  Vector3 direction{0, 1, 0};
  Color color;  // alpha already faded
  float baseAlpha = 1;
  int size = 0;
  float speed = 0;
  float acceleration = 0;  // acceleration × its scale
  float age = 0;
  float offset = 0;  // distance moved along the direction
  Vector3 position() const { return anchorPosition + direction * offset; }
};

class HudText : public Component {
 public:
  float lifetime = 1;
  std::size_t historyLimit = 10000;

  void Show(std::string text, Transform* anchor, Color color, int size, float speed,
            float acceleration, HudDirection direction);
  void Show(std::string text, Transform* anchor, Color color, int size, float speed,
            float acceleration, float accelerationScale, HudDirection direction);

  const HudLabelHistory& shown() const { return shown_; }
  std::int64_t shownCount() const { return shownCount_; }
  void ClearShown() { shown_.clear(); }
  const std::vector<HudLabel>& labels() const { return labels_; }

  static Vector3 DirectionVector(HudDirection d);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Called by the presentation system once a frame with the game's dt.
  void Advance(float dt);

 private:
  HudLabelHistory shown_;
  std::int64_t shownCount_ = 0;
  std::vector<HudLabel> labels_;
};

}  // namespace engine
