// The scene's contacts and ray casts. Colliders sign up here when they are enabled; every fixed
// step (0.02 s, after the components' FixedUpdate) the system places every collider where its
// transform is now, finds the pairs that overlap, compares them with the previous step and
// tells both objects what began and what ended. Get it with scene.System<PhysicsSystem>(); the
// first collider creates it.
//
// Rules of the road:
// - Contacts need a Rigidbody on at least one side (on the collider's object or a parent).
//   Colliders under the same Rigidbody never report each other.
// - A pair with a trigger in it reports OnTriggerEnter on the step it starts and OnTriggerExit
//   on the step it ends; two solid colliders report OnCollisionEnter when they start, nothing
//   more. Staying in touch reports nothing.
// - A collider that is switched off, or whose object is deactivated or destroyed, drops out
//   with no exit for anybody; a collider switched on again while overlapping enters afresh.
//   The same holds within a step: once a handler has switched a collider off or destroyed
//   its object, it hears nothing more and nobody hears of it.
// - The whole step's pairs are found first, then the events go out, so handlers may move,
//   destroy, switch and create colliders freely; what they do counts from the next step.
// - Order of events: every exit of the step before every enter; within each, by the two
//   colliders' sign-up order (the collider that signed up first, then the other). Each pair
//   tells the earlier collider's object first. Sign-up order is the order of enabling, so the
//   order is the same on every run whatever the memory layout.
// - Ray casts see every collider where it is at the moment of the call.
//
// The step allocates nothing once its buffers have grown to the scene's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

class PhysicsSystem : public SceneSystem {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsSystem(Scene& scene);
  ~PhysicsSystem() override;

  void FixedStep(float fixedDt) override;

  // The nearest collider the ray enters within `maxDistance`, among the enabled colliders on
  // active objects whose layer is in `layerMask`. A collider the ray starts inside is not hit.
  // A zero direction is a mistake and throws std::logic_error.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
               std::uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Collide);
  // Every such collider, nearest first. The second form reuses the caller's vector.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                     std::uint32_t layerMask = kAllLayers,
                                     TriggerQuery triggers = TriggerQuery::Collide);
  void RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance = kInfinity,
                  std::uint32_t layerMask = kAllLayers,
                  TriggerQuery triggers = TriggerQuery::Collide);

  // For tests and tools.
  std::size_t colliderCount() const { return records_.size() - freeSlots_.size(); }
  // Pairs in touch after the last step (triggers and solids).
  std::size_t contactCount() const;

  // Used by Collider and Rigidbody.
  void Register(Collider& c);
  void Unregister(Collider& c);
  void BodiesChanged() { ++bodyGeneration_; }
  // False for a ray with no direction (see Ray), which hits nothing.
  static bool HasDirection(const Ray& ray);

 private:
  // A pair in touch, kept by the partner that signed up first.
  struct Partner {
    std::uint32_t slot;
    std::uint32_t id;
    std::uint32_t stamp;  // the step it was last seen in touch
    bool trigger;
  };
  // Parents above a collider whose positions are kept for moving it along; the park's deepest
  // chains have seven.
  static constexpr int kCachedLevels = 8;
  // Hot fields first: the step reads the head of every record.
  struct Record {
    Collider* collider = nullptr;          // nullptr: a free slot
    const Transform* transform = nullptr;  // the collider's own, kept to save a pointer hop
    std::uint32_t id = 0;                  // sign-up number, never reused
    bool usable = false;                   // registered and not being destroyed, as of this step
    bool trigger = false;
    bool inOrder = false;  // has a place in order_
    bool placed = false;   // usable with a finite shape: takes part in this step's sweep
    // What the shape was placed from: most colliders never move, and reading the change
    // stamps up the chain costs a fraction of placing them again.
    std::uint32_t shapeVersion = ~0u;
    std::uint64_t placedAt = 0;       // Transform::ChangeClock() then; 0: never placed
    std::uint32_t shapeSweep = 0;     // the sweep that first sees the shape as it is now
    const Rigidbody* body = nullptr;  // cached; see RefreshBody
    std::uint32_t bodyGeneration = ~0u;
    std::uint64_t chain = 0;  // Pose::chain of the last placement
    std::uint64_t bodyChain = 0;
    WorldShape shape;
    std::vector<Partner> partners;
    // What a collider whose chain only moved is moved along from: the shape's centre less the
    // translation, and the positions below each parent level (Pose::Of); levels -1: a chain
    // deeper than kept, placed afresh.
    Vector3 offset{0, 0, 0};
    int levels = -1;
    Vector3 below[kCachedLevels + 1];
  };
  // A collider placed for this step's search, packed for the sweep: its extent along the
  // sweep axis, then along the two others.
  struct Proxy {
    float lo, hi;
    float lo1, hi1, lo2, hi2;
    std::uint32_t slot;
    std::uint16_t band0, band1;  // the bands it lies across
  };
  enum class EventKind : std::uint8_t { TriggerExit, TriggerEnter, CollisionEnter };
  struct Event {
    EventKind kind;
    std::uint32_t loSlot, loId, hiSlot, hiId;
  };

  void PlaceAll();
  // Brings the record's shape and body up to date with its collider.
  void Place(Record& r);
  // How the chain changed since the record was placed: not at all, only in positions (from
  // level `from` up, 0 being the collider's own transform), or otherwise.
  enum class Change { None, Moved, Other };
  static Change Compare(const Record& r, const Transform& t, int& from);
  void RefreshBody(Record& r);
  void SortProxies();
  void DealBands();
  void Deal(std::vector<Proxy>& from, std::vector<Proxy>& to, std::vector<std::uint32_t>& start);
  int BandOf(float v) const;
  void Sweep();
  void SweepBand(int band, const Proxy* bodies, std::size_t nb, const Proxy* fixed, std::size_t nf);
  void ConsiderPair(int band, const Proxy& a, const Proxy& b);
  // The pair of the record that signed up first with the later one, of this kind; nullptr
  // when they were not in touch.
  Partner* FindPartner(Record& lo, std::uint32_t hiSlot, const Record& hi, bool trigger);
  void CollectEnds();
  void Deliver();
  Collider* Live(std::uint32_t slot, std::uint32_t id) const;
  bool Candidate(const Record& r, std::uint32_t layerMask, TriggerQuery triggers) const;

  std::vector<Record> records_;
  std::vector<std::uint32_t> freeSlots_;
  std::uint32_t nextId_ = 1;
  std::uint32_t bodyGeneration_ = 0;
  std::uint32_t stamp_ = 0;  // the sweep of this step, counted from 1
  bool stepping_ = false;    // inside FixedStep: a shape placed now is seen by this sweep

  // Broad phase: sort and sweep along the axis the colliders are spread along most, in bands
  // across the second axis (so a field spread both ways is not swept as one long crowd). The
  // order is kept from step to step, so sorting is a few swaps of what moved past each other;
  // dealing the sorted lists out into bands keeps each band sorted.
  std::vector<std::uint32_t> order_;  // slots in last step's sweep order
  bool orderHasHoles_ = false;        // a collider signed off since the last step
  std::size_t newInOrder_ = 0;        // signed up since the last step (appended to order_)
  // Colliders under a body, and the fixed ones: two fixed colliders never report, so the
  // sweep pairs bodies with bodies and bodies with fixed, never fixed with fixed.
  std::vector<Proxy> bodies_, fixed_;
  std::vector<std::uint32_t> leftOut_;  // in order_ but not swept this step
  std::vector<Proxy> bandBodies_, bandFixed_;
  std::vector<std::uint32_t> bodyStart_, fixedStart_, cursor_;  // per band, into the above
  float bandOrigin_ = 0, bandScale_ = 0;
  int bands_ = 1;
  float lo2_ = 0, hi2_ = 0, size2_ = 0;  // this step's reach and summed size along the bands
  int axis_ = 0;
  int nextAxis_ = 0;  // chosen from this step's spread, used from the next
  int bandAxis_ = 2;  // likewise

  std::vector<Event> events_;
};

}  // namespace engine
