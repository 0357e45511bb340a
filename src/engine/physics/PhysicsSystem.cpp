// The contact search (place, sort, sweep, narrow phase, compare with the last step, deliver)
// and the ray casts.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Pose.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The sweep axis changes only when another axis is clearly better, so a crowd that drifts
// does not make the order flip between axes (each change is a full sort).
constexpr float kAxisSwitchRatio = 1.5f;
// More newcomers than this since the last step (a scene being built): a full sort is cheaper
// than sliding each of them into place.
constexpr std::size_t kFullSortNewcomers = 32;
// About this many colliders to a band, and bands at least twice the typical collider across.
constexpr std::size_t kPerBand = 32;
constexpr int kMaxBands = 1024;

// Infinity or NaN anywhere makes the sum's difference with itself NaN.
bool Finite(const Bounds& b) {
  const float sum = b.center.x + b.center.y + b.center.z + b.extents.x + b.extents.y + b.extents.z;
  return sum - sum == 0;
}

template <class Proxy>
void InsertionSort(std::vector<Proxy>& v) {
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (!(v[i - 1].lo > v[i].lo)) continue;  // the usual case: still in order
    const Proxy p = v[i];
    std::size_t j = i;
    for (; j > 0 && v[j - 1].lo > p.lo; --j) v[j] = v[j - 1];
    v[j] = p;
  }
}

template <class Proxy>
void FullSort(std::vector<Proxy>& v) {
  // Ties by slot, so the order does not depend on the sort's whims.
  std::sort(v.begin(), v.end(), [](const Proxy& a, const Proxy& b) {
    return a.lo != b.lo ? a.lo < b.lo : a.slot < b.slot;
  });
}

// Whether two proxies that meet along the sweep axis meet along the other two as well. One
// branch instead of four: this runs for every pair the sweep looks at.
template <class Proxy>
bool Across(const Proxy& a, const Proxy& b) {
  return (a.lo1 <= b.hi1) & (b.lo1 <= a.hi1) & (a.lo2 <= b.hi2) & (b.lo2 <= a.hi2);
}

}  // namespace

PhysicsSystem::PhysicsSystem(Scene& scene) : SceneSystem(scene) {}

PhysicsSystem::~PhysicsSystem() {
  // The scene tears its objects down before its systems, so this is only a safety net.
  for (Record& r : records_) {
    if (r.collider) r.collider->system_ = nullptr;
  }
}

// ---------------------------------------------------------------- sign-up

void PhysicsSystem::Register(Collider& c) {
  if (c.system_) return;
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[slot];
  r.collider = &c;
  r.transform = &c.transform();
  r.id = nextId_++;
  r.usable = false;  // takes part from the next step
  r.placedAt = 0;
  r.body = nullptr;
  r.bodyGeneration = ~0u;
  r.partners.clear();  // keeps its capacity for the next collider in this slot
  if (!r.inOrder) {
    r.inOrder = true;
    order_.push_back(slot);
    ++newInOrder_;
  }
  c.system_ = this;
  c.slot_ = slot;
  c.registrationId_ = r.id;
}

void PhysicsSystem::Unregister(Collider& c) {
  if (c.system_ != this) return;
  Record& r = records_[c.slot_];
  if (r.collider == &c) {
    // Pairs it is in are dropped quietly: partners that point here see the id gone.
    r.collider = nullptr;
    r.id = 0;
    r.usable = false;
    r.body = nullptr;
    r.partners.clear();
    freeSlots_.push_back(c.slot_);
    orderHasHoles_ = true;  // its place in order_ goes at the next step, unless reused first
  }
  c.system_ = nullptr;
  c.registrationId_ = 0;
}

Collider* PhysicsSystem::Live(std::uint32_t slot, std::uint32_t id) const {
  const Record& r = records_[slot];
  if (r.id != id || !r.collider || r.collider->destroyRequested()) return nullptr;
  return r.collider;
}

std::size_t PhysicsSystem::contactCount() const {
  std::size_t n = 0;
  for (const Record& r : records_) {
    for (const Partner& p : r.partners) n += p.stamp == stamp_;
  }
  return n;
}

// ---------------------------------------------------------------- placing

PhysicsSystem::Change PhysicsSystem::Compare(const Record& r, const Transform& first, int& from) {
  // Stamps come from one clock that only runs forward, so a level changed since the placement
  // reads later than it, also a parent destroyed and another one built at its address (a new
  // parent is a change of the child's own).
  const std::uint64_t at = r.placedAt;
  from = -1;
  int level = 0;
  for (const Transform* t = &first; t; t = t->parent(), ++level) {
    if (t->linearStamp() > at) return Change::Other;
    if (from < 0 && t->changeStamp() > at) from = level;
  }
  if (from < 0) return Change::None;
  return r.levels >= 0 ? Change::Moved : Change::Other;
}

void PhysicsSystem::Place(Record& r) {
  const Collider& c = *r.collider;
  const Transform& t = *r.transform;
  int from = 0;
  const Change change = r.shapeVersion == c.shapeVersion_ ? Compare(r, t, from) : Change::Other;
  if (change == Change::Moved) {
    // Turns and sizes are as they were: the shape keeps its axes and extents and moves to
    // where placing it afresh would put it, bit for bit.
    const Vector3 translation = Pose::Moved(t, from, r.below, r.levels);
    r.shape.center = c.centred_ ? translation : r.offset + translation;
    r.shape.bounds.center = r.shape.center;
    r.shapeSweep = stepping_ ? stamp_ : stamp_ + 1;
  } else if (change == Change::Other) {
    const Pose pose = Pose::Of(t, r.below, kCachedLevels, r.levels);
    c.Place(pose, r.shape);
    r.chain = pose.chain;
    r.offset = pose.Offset(c.shapeCenter_);
    r.shapeVersion = c.shapeVersion_;
    r.shapeSweep = stepping_ ? stamp_ : stamp_ + 1;
  }
  r.placedAt = Transform::ChangeClock();
  RefreshBody(r);
}

void PhysicsSystem::RefreshBody(Record& r) {
  // Looking a body up is a walk with a type test per component; it can only change when a
  // body is enabled, disabled or destroyed (generation) or when a parent changes (chain). A
  // body destroyed with Scene::Destroy says so at the end of its frame, so it counts until then.
  if (r.bodyGeneration == bodyGeneration_ && r.chain == r.bodyChain) return;
  r.body = r.collider->attachedRigidbody();
  r.bodyGeneration = bodyGeneration_;
  r.bodyChain = r.chain;
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::FixedStep(float /*fixedDt*/) {
  ++stamp_;
  stepping_ = true;
  events_.clear();
  PlaceAll();
  SortProxies();
  DealBands();
  Sweep();
  CollectEnds();
  stepping_ = false;
  Deliver();
}

void PhysicsSystem::PlaceAll() {
  if (orderHasHoles_) {
    orderHasHoles_ = false;
    std::erase_if(order_, [this](std::uint32_t slot) {
      Record& r = records_[slot];
      if (r.collider) return false;
      r.inOrder = false;
      return true;
    });
  }
  if (nextAxis_ != axis_) {
    axis_ = nextAxis_;
    newInOrder_ = order_.size();  // a new axis means a new order: full sort
  }
  // Sweep along ax, bands across a2 (the next most spread axis), a1 is the one left.
  const int ax = axis_, a2 = bandAxis_, a1 = 3 - ax - a2;
  // Placed in memory order (the records are walked front to back, the colliders and
  // transforms they point to fetched ahead), then dealt out in last step's order, so each list
  // comes out nearly sorted.
  const std::size_t slots = records_.size();
  constexpr std::size_t kAhead = 4;
  for (std::size_t slot = 0; slot < slots; ++slot) {
    if (slot + kAhead < slots && records_[slot + kAhead].collider) {
      __builtin_prefetch(records_[slot + kAhead].collider);
      __builtin_prefetch(records_[slot + kAhead].transform);
    }
    Record& r = records_[slot];
    r.placed = false;
    if (!r.collider) continue;
    r.usable = !r.collider->destroyRequested();
    if (!r.usable) continue;
    r.trigger = r.collider->isTrigger;
    Place(r);
    // A broken transform is left out rather than allowed to poison the sort.
    r.placed = Finite(r.shape.bounds);
  }

  bodies_.clear();
  fixed_.clear();
  leftOut_.clear();
  Vector3 sum(0), sumSq(0);
  lo2_ = std::numeric_limits<float>::infinity();
  hi2_ = -lo2_;
  size2_ = 0;
  for (const std::uint32_t slot : order_) {
    const Record& r = records_[slot];
    if (!r.placed) {
      leftOut_.push_back(slot);
      continue;
    }
    const Bounds& b = r.shape.bounds;
    const Vector3 lo = b.center - b.extents, hi = b.center + b.extents;
    const float* l = &lo.x;  // glm keeps x, y, z side by side
    const float* h = &hi.x;
    (r.body ? bodies_ : fixed_).push_back({l[ax], h[ax], l[a1], h[a1], l[a2], h[a2], slot, 0, 0});
    lo2_ = std::min(lo2_, l[a2]);
    hi2_ = std::max(hi2_, h[a2]);
    size2_ += h[a2] - l[a2];
    sum += b.center;
    sumSq += b.center * b.center;
  }
  const std::size_t count = bodies_.size() + fixed_.size();
  if (count == 0) return;
  const float n = static_cast<float>(count);
  const Vector3 var = sumSq / n - (sum / n) * (sum / n);
  const int best = var.x >= var.y && var.x >= var.z ? 0 : (var.y >= var.z ? 1 : 2);
  if (var[best] > kAxisSwitchRatio * var[axis_]) nextAxis_ = best;
  // The bands may change axis freely: they are dealt afresh every step.
  const int u = (nextAxis_ + 1) % 3, v = (nextAxis_ + 2) % 3;
  bandAxis_ = var[u] >= var[v] ? u : v;
}

void PhysicsSystem::SortProxies() {
  if (newInOrder_ > kFullSortNewcomers) {
    FullSort(bodies_);
    FullSort(fixed_);
  } else {
    InsertionSort(bodies_);
    InsertionSort(fixed_);
  }
  newInOrder_ = 0;
  // Next step starts from this order; those left out keep a place at the end.
  order_.clear();
  for (const Proxy& p : bodies_) order_.push_back(p.slot);
  for (const Proxy& p : fixed_) order_.push_back(p.slot);
  order_.insert(order_.end(), leftOut_.begin(), leftOut_.end());
}

int PhysicsSystem::BandOf(float v) const {
  const float b = (v - bandOrigin_) * bandScale_;
  return b <= 0 ? 0 : std::min(static_cast<int>(b), bands_ - 1);
}

void PhysicsSystem::DealBands() {
  const std::size_t count = bodies_.size() + fixed_.size();
  bands_ = 1;
  bandOrigin_ = lo2_;
  bandScale_ = 0;
  if (count > kPerBand) {
    const float reach = hi2_ - lo2_;
    const float width = std::max(reach / static_cast<float>(count / kPerBand),
                                 2 * size2_ / static_cast<float>(count));
    if (width > 0 && reach > width) {
      bands_ = static_cast<int>(std::min(reach / width + 1, static_cast<float>(kMaxBands)));
      bandScale_ = static_cast<float>(bands_) / reach;
    }
  }
  Deal(bodies_, bandBodies_, bodyStart_);
  Deal(fixed_, bandFixed_, fixedStart_);
}

void PhysicsSystem::Deal(std::vector<Proxy>& from, std::vector<Proxy>& to,
                         std::vector<std::uint32_t>& start) {
  // Counting sort by band; a collider across several bands goes into each. Walking `from` in
  // order keeps every band sorted along the sweep axis.
  start.assign(static_cast<std::size_t>(bands_) + 1, 0);
  // Most colliders lie in one band; the loops over further bands rarely run.
  for (Proxy& p : from) {
    p.band0 = static_cast<std::uint16_t>(BandOf(p.lo2));
    p.band1 = static_cast<std::uint16_t>(BandOf(p.hi2));
    ++start[p.band0 + 1];
    for (int b = p.band0 + 1; b <= p.band1; ++b) ++start[b + 1];
  }
  for (int b = 0; b < bands_; ++b) start[b + 1] += start[b];
  to.resize(start[bands_]);
  cursor_.assign(start.begin(), start.end() - 1);
  for (const Proxy& p : from) {
    to[cursor_[p.band0]++] = p;
    for (int b = p.band0 + 1; b <= p.band1; ++b) to[cursor_[b]++] = p;
  }
}

void PhysicsSystem::Sweep() {
  for (int b = 0; b < bands_; ++b) {
    SweepBand(b, bandBodies_.data() + bodyStart_[b], bodyStart_[b + 1] - bodyStart_[b],
              bandFixed_.data() + fixedStart_[b], fixedStart_[b + 1] - fixedStart_[b]);
  }
}

void PhysicsSystem::SweepBand(int band, const Proxy* bodies, std::size_t nb, const Proxy* fixed,
                              std::size_t nf) {
  // Bodies with bodies.
  for (std::size_t i = 0; i < nb; ++i) {
    const Proxy& a = bodies[i];
    for (std::size_t j = i + 1; j < nb && bodies[j].lo <= a.hi; ++j) {
      if (Across(a, bodies[j])) ConsiderPair(band, a, bodies[j]);
    }
  }
  // Bodies with fixed colliders, both lists walked together: whichever starts first along the
  // axis looks ahead in the other list, so each pair is met once.
  std::size_t i = 0, k = 0;
  while (i < nb && k < nf) {
    const Proxy& b = bodies[i];
    const Proxy& f = fixed[k];
    if (b.lo <= f.lo) {
      for (std::size_t kk = k; kk < nf && fixed[kk].lo <= b.hi; ++kk) {
        if (Across(b, fixed[kk])) ConsiderPair(band, b, fixed[kk]);
      }
      ++i;
    } else {
      for (std::size_t ii = i; ii < nb && bodies[ii].lo <= f.hi; ++ii) {
        if (Across(bodies[ii], f)) ConsiderPair(band, bodies[ii], f);
      }
      ++k;
    }
  }
}

void PhysicsSystem::ConsiderPair(int band, const Proxy& a, const Proxy& b) {
  // Two colliders that share several bands meet in each; the band where their overlap begins
  // is the one that counts.
  if (std::max(a.band0, b.band0) != band) return;
  std::uint32_t slotA = a.slot, slotB = b.slot;
  if (records_[slotB].id < records_[slotA].id) std::swap(slotA, slotB);
  Record& lo = records_[slotA];
  const Record& hi = records_[slotB];
  if (lo.body && lo.body == hi.body) return;  // parts of one body
  const bool trigger = lo.trigger || hi.trigger;
  Partner* p = FindPartner(lo, slotB, hi, trigger);
  // Two shapes in touch at the last sweep that neither moved since still touch: most of the
  // park's contacts are a visitor standing in a zone or a ride resting in its frame.
  const bool unchanged = lo.shapeSweep != stamp_ && hi.shapeSweep != stamp_;
  if (!(p && unchanged && p->stamp == stamp_ - 1) && !WorldShape::Overlap(lo.shape, hi.shape)) {
    return;
  }
  if (p) {
    p->stamp = stamp_;
    return;
  }
  lo.partners.push_back({slotB, hi.id, stamp_, trigger});
  events_.push_back(
      {trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, slotA, lo.id, slotB, hi.id});
}

PhysicsSystem::Partner* PhysicsSystem::FindPartner(Record& lo, std::uint32_t hiSlot,
                                                   const Record& hi, bool trigger) {
  for (Partner& p : lo.partners) {
    // A pair whose kind changed (isTrigger flipped) is a different pair: the old one ends.
    if (p.slot == hiSlot && p.id == hi.id && p.trigger == trigger) return &p;
  }
  return nullptr;
}

void PhysicsSystem::CollectEnds() {
  for (std::uint32_t slot = 0; slot < records_.size(); ++slot) {
    Record& r = records_[slot];
    if (r.partners.empty()) continue;
    std::size_t keep = 0;
    for (std::size_t k = 0; k < r.partners.size(); ++k) {
      const Partner p = r.partners[k];
      if (p.stamp == stamp_) {
        r.partners[keep++] = p;
        continue;
      }
      // Ended. Only a pair whose two colliders are still there says so; one that dropped out
      // (switched off, deactivated, destroyed) leaves quietly.
      const Record& other = records_[p.slot];
      if (p.trigger && r.usable && other.id == p.id && other.usable) {
        events_.push_back({EventKind::TriggerExit, slot, r.id, p.slot, p.id});
      }
    }
    r.partners.resize(keep);
  }
}

void PhysicsSystem::Deliver() {
  if (events_.empty()) return;
  std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
    const bool xExit = x.kind == EventKind::TriggerExit, yExit = y.kind == EventKind::TriggerExit;
    if (xExit != yExit) return xExit;
    return x.loId != y.loId ? x.loId < y.loId : x.hiId < y.hiId;
  });
  // Handlers may sign colliders up or off (records_ may grow); look everything up afresh.
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const Event e = events_[i];
    for (int half = 0; half < 2; ++half) {
      Collider* lo = Live(e.loSlot, e.loId);
      Collider* hi = Live(e.hiSlot, e.hiId);
      if (!lo || !hi) break;
      Collider& to = half == 0 ? *lo : *hi;
      Collider& other = half == 0 ? *hi : *lo;
      switch (e.kind) {
        case EventKind::TriggerEnter:
          to.gameObject().SendTriggerEnter(other);
          break;
        case EventKind::TriggerExit:
          to.gameObject().SendTriggerExit(other);
          break;
        case EventKind::CollisionEnter:
          to.gameObject().SendCollisionEnter(other);
          break;
      }
    }
  }
}

// ---------------------------------------------------------------- ray casts

bool PhysicsSystem::HasDirection(const Ray& ray) {
  return glm::dot(ray.direction(), ray.direction()) > 0;
}

bool PhysicsSystem::Candidate(const Record& r, std::uint32_t layerMask,
                              TriggerQuery triggers) const {
  const Collider* c = r.collider;
  if (!c || c->destroyRequested()) return false;
  if (triggers == TriggerQuery::Ignore && c->isTrigger) return false;
  if (layerMask != kAllLayers) {
    const int layer = c->gameObject().layer;
    if (layer < 0 || layer > 31 || (layerMask & (1u << layer)) == 0) return false;
  }
  return true;
}

bool PhysicsSystem::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                            std::uint32_t layerMask, TriggerQuery triggers) {
  if (!HasDirection(ray) || !(maxDistance >= 0)) return false;
  const Record* best = nullptr;
  float bestDistance = 0;
  Vector3 bestNormal(0);
  for (Record& r : records_) {
    if (!Candidate(r, layerMask, triggers)) continue;
    // Brought up to date: things may have moved since the step (Update casts after it).
    Place(r);
    float d;
    Vector3 normal;
    const float limit = best ? bestDistance : maxDistance;
    if (!r.shape.Raycast(ray.origin(), ray.direction(), limit, d, normal)) continue;
    // Equal distances go to the collider that signed up first, whatever the slot order.
    if (best && (d > bestDistance || (d == bestDistance && r.id > best->id))) continue;
    best = &r;
    bestDistance = d;
    bestNormal = normal;
  }
  if (!best) return false;
  hit.collider = best->collider;
  hit.distance = bestDistance;
  hit.point = ray.GetPoint(bestDistance);
  hit.normal = bestNormal;
  return true;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Ray& ray, float maxDistance,
                                                  std::uint32_t layerMask, TriggerQuery triggers) {
  std::vector<RaycastHit> out;
  RaycastAll(ray, out, maxDistance, layerMask, triggers);
  return out;
}

void PhysicsSystem::RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance,
                               std::uint32_t layerMask, TriggerQuery triggers) {
  out.clear();
  if (!HasDirection(ray) || !(maxDistance >= 0)) return;
  for (Record& r : records_) {
    if (!Candidate(r, layerMask, triggers)) continue;
    Place(r);
    float d;
    Vector3 normal;
    if (!r.shape.Raycast(ray.origin(), ray.direction(), maxDistance, d, normal)) continue;
    out.push_back({r.collider, ray.GetPoint(d), normal, d});
  }
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->registrationId_ < b.collider->registrationId_;
  });
}

}  // namespace engine
