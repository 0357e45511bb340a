// The scene's pool of template instances. The game makes and destroys some objects in waves
// (park visitors, replacement figures, side-queue walkers): each would cost a hundred heap
// allocations to build and as many frees. Instead, an instance of a template whose root is
// destroyed is put aside at the end of its frame, whole, and the next Instantiate of that
// template takes it up again. The rules see nothing of it:
//   - Instantiate returns an object set back to exactly what the recipe built (names, tags,
//     layers, active flags, placements, every component's settings and state), so its Awake,
//     OnEnable and Start run as on a fresh one, in the same order.
//   - Every object and component of a recycled instance has a new handle generation: Refs to
//     its earlier life stay empty.
//   - The scene's lists (objects, per-frame lists, sign-up order with the systems) are filled
//     in the order a fresh build fills them, so what the game does next is the same, bit for bit.
// The set-back works from a snapshot taken when the instance was first built: a copy of each
// component (so every component type of a pooled instance must be copyable, which plain settings
// and state are), plus each object's own fields.
//
// An instance is pooled only while it stays what the recipe made. Anything the snapshot cannot
// undo takes it out of the pooling for good (its objects become ordinary objects, freed when
// destroyed): a component added or destroyed, an object of it destroyed on its own, re-parented
// or re-ordered, a foreign object put under it, or, while it was built, a recipe that made
// objects outside the root, instantiated another template, used a type that cannot be copied or
// started delayed calls or tasks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Template;

// One instance of a template as its recipe built it.
struct InstanceRecord {
  struct ObjectState {
    GameObject* object = nullptr;
    std::string name, tag;  // the root's name is set by Instantiate, not from here
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
  };

  InstanceRecord();
  ~InstanceRecord();

  std::uint64_t templateId = 0;
  GameObject* root = nullptr;
  bool building = true;
  bool spoiled = false;              // the build did something the snapshot cannot restore
  bool retiring = false;             // its root was destroyed this frame: it goes to the pool
  std::vector<ObjectState> objects;  // in creation order, the root first
  std::vector<Component*> attached;  // in the order the components were added
  std::vector<std::unique_ptr<Component>> snapshot;  // a copy of each, same order
  std::vector<Component*> awakeOrder;                // the order the build queued them to wake
  std::vector<std::unique_ptr<GameObject>> storage;  // while pooled, in creation order
};

class InstancePool {
 public:
  explicit InstancePool(Scene& scene);
  ~InstancePool();
  InstancePool(const InstancePool&) = delete;
  InstancePool& operator=(const InstancePool&) = delete;

  // --- Scene::Instantiate
  // An instance put aside for `tmpl`, back in the scene as its recipe built it (not parented,
  // its components queued to wake in the scene's open build scope), or nullptr.
  GameObject* Take(const Template& tmpl);
  // Around a fresh build. Begin returns false inside another template's build, which then is
  // not pooled either.
  bool BeginRecord(const Template& tmpl);
  void EndRecord(std::size_t awakeMark);
  void AbortRecord();
  bool recording() const { return building_ != nullptr; }
  void NoteCreated(GameObject& obj);
  void NoteAttached(GameObject& obj, Component& c);

  // --- edits the snapshot cannot undo
  static void NoteReparent(GameObject& child, GameObject* newParent);
  static void NoteReorder(GameObject& parent);
  static void NoteDestroy(GameObject& obj);
  static void NoteDestroy(Component& c);

  // --- end of frame (Scene::RunDestruction)
  // The instance of this destroyed root goes to the pool, if it still can.
  bool Retire(GameObject& root);
  // Where a destroyed object goes: its instance's storage, or nullptr (freed).
  InstanceRecord* Keeper(const GameObject& obj) const;
  // The instances retired this frame become available.
  void Shelve();

  // Instances put aside now (for tests).
  std::size_t pooledCount() const;
  void Clear();

 private:
  struct Bucket {
    std::uint64_t templateId;
    std::vector<std::unique_ptr<InstanceRecord>> free;
  };
  static void Dissolve(InstanceRecord& r);
  bool Snapshot(InstanceRecord& r, std::size_t awakeMark);

  Scene& scene_;
  std::unique_ptr<InstanceRecord> pending_;  // being built, until its root exists
  InstanceRecord* building_ = nullptr;
  std::vector<std::unique_ptr<InstanceRecord>> retired_;
  std::vector<Bucket> buckets_;
};

}  // namespace engine
