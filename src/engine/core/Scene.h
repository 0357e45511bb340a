// The running scene: owns every object, runs the frame, and holds the delayed calls, the timed
// tasks and the scene systems (physics, tweens, UI ...).
//
// One frame, Tick(dt), in this fixed order:
//   1. Start of components enabled since the last frame
//   2. systems: PreUpdate (input, UI hit tests)
//   3. fixed steps of 0.02 s for the time that has built up: FixedUpdate, then systems'
//      FixedStep (contacts are found here)
//   4. Update
//   5. delayed and repeating calls that are due, then timed tasks that are due
//   6. systems: Step (tweens)
//   7. LateUpdate, then systems: LateStep (presentation state)
//   8. end-of-frame destruction (objects destroyed during the frame disappear here; template
//      instances go to the pool whole)
//   9. save store commit
// Objects created during a frame start on the next; nothing is added to or removed from a list
// while it is walked.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/InstancePool.h"
#include "engine/core/Template.h"

namespace engine {

class Scene;

// A module that takes part in the frame. Systems are created on first use by Scene::System<T>()
// and are called in creation order.
class SceneSystem {
 public:
  explicit SceneSystem(Scene& scene) : scene_(scene) {}
  virtual ~SceneSystem() = default;
  virtual void PreUpdate(float /*dt*/) {}
  virtual void FixedStep(float /*fixedDt*/) {}
  virtual void Step(float /*dt*/) {}
  virtual void LateStep(float /*dt*/) {}
  // Called for every object at its destruction, before it is freed.
  virtual void OnObjectDestroyed(GameObject& /*obj*/) {}
  Scene& scene() const { return scene_; }

 private:
  Scene& scene_;
};

struct FrameTime {
  float deltaTime = 0;
  float smoothDeltaTime = 1.0f / 60;
  double time = 0;  // game seconds since the scene started
  std::int64_t frameCount = 0;
  static constexpr float kFixedDeltaTime = 0.02f;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the static accessors (Time, Input, FindObjectOfType ...) refer to: the newest
  // scene alive.
  static Scene* Current();

  // Objects.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // A new instance of a template. Instances destroyed earlier are taken up again rather than
  // built anew (see InstancePool): to the game they are new objects.
  GameObject& Instantiate(const Template& tmpl, Transform* parent = nullptr,
                          bool worldPositionStays = false);
  GameObject& Instantiate(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  // A copy of an object made from a template: a new instance of the template, with the root's
  // placement, name and active flag copied. Objects not made from a template cannot be copied
  // (std::logic_error).
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                          bool worldPositionStays = false);
  // Takes effect at the end of the frame (or after `delay` seconds). Children go too.
  void Destroy(GameObject* obj, float delay = 0);
  void Destroy(Component* c);

  // While a build scope is open, new components are not woken: the scene builder and the
  // template recipes build the whole hierarchy, then every Awake runs before any Start.
  class BuildScope {
   public:
    explicit BuildScope(Scene& s) : s_(s) { ++s_.buildDepth_; }
    ~BuildScope() { s_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& s_;
  };

  // Finding. Find takes a name or a path "a/b/c" from a root; only active objects are found,
  // except by FindPath, which finds inactive ones too.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindPath(std::string_view path) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  std::vector<GameObject*> roots() const;
  std::size_t objectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // The frame.
  void Tick(float dt);
  const FrameTime& time() const { return time_; }
  InputState& input() { return input_; }
  // App lifecycle, forwarded to every component; the save store is committed after each.
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationQuit();

  template <class T>
  T& System();
  template <class T>
  T* FindSystem() const;

  // Delayed calls, for tests and tools.
  std::size_t pendingCallCount() const;
  std::size_t runningTaskCount() const { return tasks_.size(); }
  // Template instances put aside for reuse, for tests and tools.
  std::size_t pooledInstanceCount() const { return pool_.pooledCount(); }

  // Internal, used by Component and GameObject.
  void ScheduleCall(Component& c, int methodIndex, float delay, float rate);
  void AddTask(Component& c, std::string name, Coroutine task);
  void StopTasks(const Component& c, std::string_view name, bool all);
  bool HasTask(const Component& c, std::string_view name) const;
  void OnComponentAttached(Component& c, bool wantsUpdate, bool wantsFixed, bool wantsLate);
  void ActivateComponent(Component& c);    // object became active or component enabled
  void DeactivateComponent(Component& c);  // the reverse
  bool building() const { return buildDepth_ > 0; }
  InstancePool& instancePool() { return pool_; }
  // Scratch lists for the active-flag walk, one per level of nesting (an OnEnable may switch
  // more objects on), kept so that switching objects allocates nothing.
  std::vector<GameObject*>& PushActiveScratch();
  void PopActiveScratch() { --activeDepth_; }

 private:
  friend class InstancePool;
  struct Call {
    double due;
    std::uint64_t seq;
    float rate;  // < 0: once
    Ref<Component> owner;
    int method;
    unsigned generation;
  };
  struct CallLater {
    bool operator()(const Call& a, const Call& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };
  struct Task {
    Ref<Component> owner;
    std::string name;
    Coroutine co;
    double resumeAt;  // game time; resumes when time >= resumeAt
    std::int64_t resumeFrame;
    bool stopped = false;
  };
  struct TimedDestroy {
    double due;
    Ref<GameObject> obj;
  };

  void EndBuild();
  // The root of a new instance of `tmpl`, named `name` + `suffix`: taken from the pool or built.
  GameObject& MakeInstance(const Template& tmpl, std::string_view name, std::string_view suffix);
  void RunStarts();
  void RunCalls();
  void RunTasks();
  void RunDestruction();
  void DestroyNow(GameObject& obj);
  // Marks an object and its components as on their way out at the frame's end.
  void MarkToGo(GameObject& o);
  void CollectSubtree(GameObject& obj, std::vector<GameObject*>& out);
  void CommitStore();
  template <class Fn>
  void ForEachList(std::vector<Component*>& list, Fn fn);
  // The scene's lists of components, each component knowing its place in every list it is in.
  enum ListKind { kAllList, kUpdateList, kFixedList, kLateList, kListKinds };
  std::vector<Component*>& List(ListKind k);
  void Track(Component& c);  // into every list it belongs in, at the end
  void AddObject(std::unique_ptr<GameObject> obj);
  // Drops the destroyed components and objects from the lists, keeping the order of the rest.
  void CloseListGaps();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> updateList_, fixedList_, lateList_, startQueue_, awakeQueue_;
  std::vector<Component*> allComponents_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<GameObject*> markedObjects_;  // every object marked to go since the last frame end
  std::vector<Component*> componentDestroyQueue_;
  // Scratch of the frame steps, kept between frames so that a steady frame allocates nothing.
  std::vector<Component*> startsRunning_, goneComponents_;
  std::vector<GameObject*> goneObjects_, destroySubtree_, dyingSubtree_;
  std::deque<std::vector<GameObject*>> activeScratch_;
  std::size_t activeDepth_ = 0;
  InstancePool pool_{*this};
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<Call> calls_;  // a heap ordered by CallLater
  std::uint64_t nextSeq_ = 0;
  std::vector<Task> tasks_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::map<std::type_index, SceneSystem*> systemByType_;
  FrameTime time_;
  double fixedAccumulator_ = 0;
  InputState input_;
  int buildDepth_ = 0;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (auto& o : objects_) {
    if (o->destroyRequested() || (!includeInactive && !o->activeInHierarchy())) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& o : objects_) {
    if (o->destroyRequested() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

template <class T>
T& Scene::System() {
  if (T* s = FindSystem<T>()) return *s;
  auto sys = std::make_unique<T>(*this);
  T* raw = sys.get();
  systems_.push_back(std::move(sys));
  systemByType_[typeid(T)] = raw;
  return *raw;
}

template <class T>
T* Scene::FindSystem() const {
  auto it = systemByType_.find(typeid(T));
  return it == systemByType_.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace engine
