// The base of the shapes that take part in contacts and ray casts (BoxCollider, SphereCollider).
// A collider counts while it is enabled on an active object: it signs up with the scene's
// PhysicsSystem when it is enabled and leaves when it is disabled or destroyed.
//
// Contacts need a Rigidbody on at least one side (on the collider's object or a parent), so
// two fixed zones never report each other. A pair where either collider is a trigger reports
// OnTriggerEnter / OnTriggerExit; two solid colliders report OnCollisionEnter only. Both
// objects hear it, each with the other collider.
//
// A collider that is switched off, or whose object is deactivated or destroyed, simply drops
// out: nobody gets an exit for it. Switched on again while overlapping, it enters afresh.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;
struct Pose;

class Collider : public Component {
 public:
  ~Collider() override;

  // A trigger reports enter and exit and never blocks; read every fixed step, so it may be
  // changed at any time (a pair whose kind changes ends and starts again).
  bool isTrigger = false;

  // The world box around the collider as it is placed now.
  Bounds bounds() const;
  // The shape as it is placed now.
  WorldShape worldShape() const;
  // The enabled Rigidbody on this object or the nearest parent that has one, or nullptr.
  Rigidbody* attachedRigidbody() const;
  // A ray test against this collider alone (whatever its layer, enabled or not). A ray with
  // no direction misses, as with Physics::Raycast.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  // Registration with the physics system; colliders are not behaviours, so these are sealed.
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  // Turns the collider's local shape into a world shape for a placement of its transform.
  // Writes into `out` (the physics system's own record) and sets out.bounds as well.
  virtual void Place(const Pose& pose, WorldShape& out) const = 0;
  // Subclasses call this whenever their local shape changes, so the physics system places the
  // collider again even though its transform did not move. `center`: the shape's centre in the
  // object's own space; a collider whose chain only moved is moved along from it.
  void ShapeChanged(const Vector3& center) {
    ++shapeVersion_;
    shapeCenter_ = center;
    centred_ = center.x == 0 && center.y == 0 && center.z == 0;
  }

 private:
  friend class PhysicsSystem;
  std::uint32_t shapeVersion_ = 0;
  Vector3 shapeCenter_{0, 0, 0};  // as last given to ShapeChanged
  bool centred_ = true;
  PhysicsSystem* system_ = nullptr;  // set while registered
  std::uint32_t slot_ = 0;
  std::uint32_t registrationId_ = 0;  // 0: not registered
};

}  // namespace engine
