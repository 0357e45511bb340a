// A scene for contact tests: helpers that build zones and movers, a listener component that
// writes every contact it hears into one shared log ("receiver<-other:Event"), and a step that
// runs exactly one fixed step per frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/SceneFixture.h"

namespace physicstest {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;

class Listener : public engine::Component {
 public:
  explicit Listener(std::vector<std::string>& log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(Collider& other) override { Note("CollisionEnter", other); }

  // Runs after the event is written down, with the other collider.
  std::function<void(const std::string& event, Collider& other)> react;

 private:
  void Note(const char* event, Collider& other) {
    log_.push_back(gameObject().name + "<-" + other.gameObject().name + ":" + event);
    if (react) react(event, other);
  }
  std::vector<std::string>& log_;
};

class PhysicsFixture : public testsupport::SceneFixture {
 protected:
  // One frame of exactly one fixed step.
  static constexpr float kStep = engine::FrameTime::kFixedDeltaTime;

  GameObject& Object(const std::string& name, const Vector3& at) {
    GameObject& o = scene->CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<Listener>(log);
    return o;
  }
  // A fixed box zone, a trigger unless told otherwise.
  GameObject& Zone(const std::string& name, const Vector3& at, const Vector3& size = {2, 2, 2},
                   bool trigger = true) {
    GameObject& o = Object(name, at);
    o.AddComponent<BoxCollider>(size)->isTrigger = trigger;
    return o;
  }
  // A sphere with a Rigidbody.
  GameObject& Mover(const std::string& name, const Vector3& at, float radius = 0.5f,
                    bool trigger = false) {
    GameObject& o = Object(name, at);
    o.AddComponent<SphereCollider>(radius)->isTrigger = trigger;
    o.AddComponent<Rigidbody>();
    return o;
  }
  void Step(int n = 1) { Frames(n, kStep); }
  // The log since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
  engine::PhysicsSystem& physics() { return scene->System<engine::PhysicsSystem>(); }

  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace physicstest
