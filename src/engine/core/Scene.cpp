// The frame loop, object creation and destruction, delayed calls and timed tasks.
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Scenes alive, oldest first: the newest one is current, and when it goes the next newest is.
std::vector<Scene*>& LiveScenes() {
  // Built on first use, so the list exists before whichever scene registers first.
  static std::vector<Scene*> scenes;
  return scenes;
}
// Delays are floats (0.2f is a hair above 0.2): a call due within 10 µs of now is due now.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

Scene* Scene::Current() {
  return LiveScenes().empty() ? nullptr : LiveScenes().back();
}

Scene::Scene() {
  // Loading a scene starts the game afresh: every registered static goes back to its start.
  StaticRegistry::ResetAll();
  // Joins the list only after the reset, so code run by ResetAll still gets the previous scene, or
  // null, from Current().
  LiveScenes().push_back(this);
}

Scene::~Scene() {
  // Unloading: every component gets its disable and destroy steps, then systems go.
  for (auto& o : objects_) {
    // Everything is marked before the first hook runs, so a hook that calls Destroy on one of
    // these returns at once instead of filling the queues.
    o->destroyRequested_ = true;
    for (auto& c : o->components_) c->destroyRequested_ = true;
  }
  // This pass ends before the OnDestroy pass begins, so an OnDisable can still use components
  // whose OnDestroy has not run.
  for (auto& o : objects_) {
    for (auto& c : o->components_) {
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (auto& o : objects_) {
    for (auto& c : o->components_) {
      if (c->awoken_) c->OnDestroy();
    }
  }
  // Tasks go first, while the components their suspended code may refer to still exist, and the
  // systems outlive the objects.
  tasks_.clear();
  calls_.clear();
  objects_.clear();
  pool_.Clear();
  systemByType_.clear();
  systems_.clear();
  // Leaves the list last: if this is the newest scene, the hooks above still find it through
  // Current().
  std::erase(LiveScenes(), this);
}

// ---------------------------------------------------------------- objects

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  AddObject(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& obj = *objects_.back();
  if (pool_.recording()) pool_.NoteCreated(obj);
  if (parent) obj.transform().SetParent(parent, false);
  return obj;
}

GameObject& Scene::MakeInstance(const Template& tmpl, std::string_view name,
                                std::string_view suffix) {
  // A pooled instance skips the recipe and only gets its name and template again. Both paths build
  // the name the same way: "Bee" and "(Clone)" give "Bee(Clone)".
  if (GameObject* obj = pool_.Take(tmpl)) {
    obj->name.assign(name);
    obj->name.append(suffix);
    obj->sourceTemplate_ = &tmpl;
    return *obj;
  }
  // A recipe that throws leaves what it built in the scene, but not in the pool.
  struct Abort {
    InstancePool* pool;
    ~Abort() {
      if (pool) pool->AbortRecord();
    }
  };
  // Components queued from this index on come from this recipe; the ones before it belong to
  // whatever the surrounding scope has built so far.
  const std::size_t awakeMark = awakeQueue_.size();
  // When the pool declines to record, the guard holds null and neither EndRecord nor AbortRecord
  // is called.
  Abort abort{pool_.BeginRecord(tmpl) ? &pool_ : nullptr};
  std::string fullName(name);
  fullName.append(suffix);
  GameObject& obj = CreateObject(std::move(fullName));
  obj.sourceTemplate_ = &tmpl;
  tmpl.Build(obj);
  if (abort.pool) {
    // Disarmed before the record is closed, so the guard's destructor does not abort a finished
    // record.
    abort.pool = nullptr;
    pool_.EndRecord(awakeMark);
  }
  return obj;
}

GameObject& Scene::Instantiate(const Template& tmpl, Transform* parent, bool worldPositionStays) {
  GameObject* obj;
  {
    // The inner block ends the scope before the return: components wake with the parent already
    // set, and the caller gets an object that is awake unless an outer scope is still open.
    BuildScope scope(*this);
    obj = &MakeInstance(tmpl, tmpl.name(), "(Clone)");
    if (parent) obj->transform().SetParent(parent, worldPositionStays);
  }
  return *obj;
}

GameObject& Scene::Instantiate(const Template& tmpl, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
  GameObject* obj;
  {
    BuildScope scope(*this);
    obj = &MakeInstance(tmpl, tmpl.name(), "(Clone)");
    if (parent) obj->transform().SetParent(parent, false);
    // Placed after the parenting, because SetParent without worldPositionStays keeps the local
    // values and would carry an already placed object along with its new parent.
    obj->transform().SetPosition(position);
    obj->transform().SetRotation(rotation);
  }
  return *obj;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
  // A copy is the template built anew, not a clone of the original's state: only the name, the
  // local transform and being inactive carry over. Copying "Bee(Clone)" gives "Bee(Clone)(Clone)".
  const Template* tmpl = original.sourceTemplate();
  if (!tmpl) {
    throw std::logic_error("Scene::Instantiate: '" + original.name +
                           "' was not made from a template, so it cannot be copied; build it "
                           "with Scene::Instantiate(Template) instead");
  }
  GameObject* obj;
  {
    BuildScope scope(*this);
    obj = &MakeInstance(*tmpl, original.name, "(Clone)");
    const Transform& src = original.transform();
    Transform& dst = obj->transform();
    dst.SetLocalPosition(src.localPosition());
    dst.SetLocalRotation(src.localRotation());
    dst.SetLocalScale(src.localScale());
    // Done inside the scope, so EndBuild finds an inactive copy and leaves its components asleep
    // until the object is activated.
    if (!original.activeSelf()) obj->SetActive(false);
    if (parent) dst.SetParent(parent, worldPositionStays);
  }
  return *obj;
}

void Scene::EndBuild() {
  // Only the outermost scope wakes anything: an inner one takes the depth from 2 to 1 and returns.
  // At 0 the scene no longer counts as building, so ActivateComponent calls Awake instead of
  // queueing again.
  if (--buildDepth_ > 0) return;
  // Wake everything built in the scope, in the order it was added.
  for (std::size_t i = 0; i < awakeQueue_.size(); ++i) {
    // Read by index, because an Awake may instantiate and grow the queue. That inner scope runs
    // this loop from the front, where awoken_ prevents a second Awake, wakes the rest and clears
    // the queue; the outer loop then ends on size 0.
    Component* c = awakeQueue_[i];
    if (c->destroyRequested_ || !c->gameObject().activeInHierarchy()) continue;
    ActivateComponent(*c);
  }
  awakeQueue_.clear();
}

void Scene::OnComponentAttached(Component& c, bool wantsUpdate, bool wantsFixed, bool wantsLate) {
  c.wantsUpdate_ = wantsUpdate;
  c.wantsFixedUpdate_ = wantsFixed;
  c.wantsLateUpdate_ = wantsLate;
  // Needs the three flags set above, since Track picks the lists by them.
  Track(c);
  if (c.gameObject().activeInHierarchy()) ActivateComponent(c);
}

// Brings a component as far as it can go now: Awake once in its life, OnEnable each time it
// becomes enabled on an active object, then a place in the queue for Start. Calling it again in
// the same state does nothing, as each step checks its own flag.
void Scene::ActivateComponent(Component& c) {
  if (c.destroyRequested_ || !c.gameObject().activeInHierarchy()) return;
  if (!c.awoken_) {
    if (building()) {
      awakeQueue_.push_back(&c);
      return;
    }
    // Set before the call, so that an Awake which leads back here does not run twice.
    c.awoken_ = true;
    c.Awake();
    // Awake may have destroyed the component or switched its object off; OnEnable must not follow
    // then.
    if (c.destroyRequested_ || !c.gameObject().activeInHierarchy()) return;
  }
  if (c.enabled_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.OnEnable();
    // startQueued_ keeps a component that is disabled and enabled again before its first frame
    // from entering the queue twice.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  }
}

void Scene::DeactivateComponent(Component& c) {
  // Pairs each OnDisable with an earlier OnEnable. Disabling just the component leaves its tasks
  // running, because the object is still active in the check below.
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  // Timed tasks stop with their object; delayed calls do not.
  if (!c.gameObject().activeInHierarchy()) StopTasks(c, {}, true);
}

void Scene::Destroy(GameObject* obj, float delay) {
  if (!obj || obj->destroyRequested_) return;
  if (delay > 0) {
    // The object stays fully alive until RunDestruction finds the entry due. The Ref lets that
    // step notice an object that has gone earlier.
    timedDestroys_.push_back({time_.time + delay, Ref<GameObject>(obj)});
    return;
  }
  InstancePool::NoteDestroy(*obj);
  // A list apart from dyingSubtree_, because hooks may call Destroy while RunDestruction is
  // walking that one.
  std::vector<GameObject*>& subtree = destroySubtree_;
  subtree.clear();
  CollectSubtree(*obj, subtree);
  for (GameObject* o : subtree) MarkToGo(*o);
  // Only the top object is queued. RunDestruction collects the children again and finds any that
  // have moved away through markedObjects_.
  destroyQueue_.push_back(obj);
}

// Marks without running hooks or freeing, so pointers to the object hold until RunDestruction.
// Pending delayed calls are cancelled now, and other code sees the object as gone through the
// flag.
void Scene::MarkToGo(GameObject& o) {
  o.destroyRequested_ = true;
  o.ComponentsChanged();
  for (auto& c : o.components_) {
    c->destroyRequested_ = true;
    c->CancelInvoke();
  }
  markedObjects_.push_back(&o);
}

void Scene::Destroy(Component* c) {
  if (!c || c->destroyRequested_) return;
  InstancePool::NoteDestroy(*c);
  c->destroyRequested_ = true;
  c->gameObject().ComponentsChanged();
  c->CancelInvoke();
  componentDestroyQueue_.push_back(c);
}

void Scene::CollectSubtree(GameObject& obj, std::vector<GameObject*>& out) {
  out.push_back(&obj);
  for (Transform* child : obj.transform().children()) CollectSubtree(child->gameObject(), out);
}

void Scene::RunDestruction() {
  for (auto& td : timedDestroys_) {
    if (td.obj && td.due <= time_.time + kTimeEpsilon) Destroy(td.obj.get());
  }
  // Entries that fell due were marked by the Destroy above, so one test drops them together with
  // those whose object went some other way.
  std::erase_if(timedDestroys_,
                [&](const TimedDestroy& td) { return !td.obj || td.obj->destroyRequested_; });
  if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;

  // Disable and destroy steps first (they may destroy more), then free everything at once.
  std::vector<Component*>& goneComponents = goneComponents_;
  std::vector<GameObject*>& goneObjects = goneObjects_;
  goneComponents.clear();
  goneObjects.clear();
  // The size is read on every turn, as a hook run here can destroy another component and lengthen
  // the queue.
  for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
    Component* c = componentDestroyQueue_[i];
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    StopTasks(*c, {}, true);
    if (c->awoken_) c->OnDestroy();
    c->awoken_ = false;  // no further hooks
    goneComponents.push_back(c);
  }
  // An object goes with its children as they stand now: one made under it since the request
  // goes too. One taken out from under it was marked to go and goes on its own, hooks and all;
  // nothing is let go twice.
  std::size_t markedSeen = 0;
  // Walks the queue, and each time it is used up looks for a marked object that has not left yet.
  // Say A is destroyed with its child B, and B is then moved out: the queue holds A, whose subtree
  // is now just A. At i = 1 the scan passes A, queues B, and B gets its own turn. The loop ends
  // when both lists are used up.
  for (std::size_t i = 0;; ++i) {
    for (; i == destroyQueue_.size() && markedSeen < markedObjects_.size(); ++markedSeen) {
      if (!markedObjects_[markedSeen]->leaving_)
        destroyQueue_.push_back(markedObjects_[markedSeen]);
    }
    if (i == destroyQueue_.size()) break;
    std::vector<GameObject*>& subtree = dyingSubtree_;
    subtree.clear();
    CollectSubtree(*destroyQueue_[i], subtree);
    // Drops what already left with an earlier entry, so its hooks do not run a second time.
    std::erase_if(subtree, [](const GameObject* o) { return o->leaving_; });
    for (GameObject* o : subtree) {
      // A child added after the request is not marked yet. Marking also enters it in
      // markedObjects_, which the list clean-up and the compaction below rely on.
      if (!o->destroyRequested_) MarkToGo(*o);
      o->leaving_ = true;
    }
    for (GameObject* o : subtree) {
      for (auto& c : o->components_) {
        if (c->enabledCalled_) {
          c->enabledCalled_ = false;
          c->OnDisable();
        }
      }
    }
    for (GameObject* o : subtree) {
      for (auto& c : o->components_) {
        StopTasks(*c, {}, true);
        if (c->awoken_) c->OnDestroy();
        c->awoken_ = false;
      }
      // Systems hear of an object after its components' OnDestroy, while its memory is still
      // valid.
      for (auto& sys : systems_) sys->OnObjectDestroyed(*o);
      goneObjects.push_back(o);
    }
  }
  componentDestroyQueue_.clear();
  destroyQueue_.clear();

  auto dead = [](Component* c) { return c->destroyRequested_; };
  // Must come before anything is freed: it reads the flags and list positions of the dying
  // components.
  CloseListGaps();
  std::erase_if(startQueue_, dead);
  std::erase_if(awakeQueue_, dead);
  std::erase_if(tasks_, [](const Task& t) { return t.stopped || !t.owner; });

  for (Component* c : goneComponents) {
    GameObject& o = c->gameObject();
    if (o.destroyRequested_) continue;  // goes with its object
    std::erase_if(o.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    o.ComponentsChanged();
  }
  for (GameObject* o : goneObjects) {
    // Only a parent that stays has to forget the child; it would otherwise keep a pointer to a
    // freed or pooled object. Links inside a dying subtree are left, so an instance can go to the
    // pool whole.
    if (Transform* p = o->transform().parent(); p && !p->gameObject().destroyRequested_) {
      o->transform().DetachFromParent();
    }
  }
  // Template instances that are still as their recipe made them go to the pool, whole; the
  // rest is freed.
  for (GameObject* o : goneObjects) {
    if (o->ownedInstance_) pool_.Retire(*o);
  }
  // What goes is mostly what came last (labels, garbage, visitors of a wave): the objects
  // before the first that goes stay where they are.
  std::size_t first = objects_.size();
  // With ten objects of which 7 and 9 go, first is 7: object 8 moves to slot 7 and the list
  // shrinks to eight. If only components were destroyed, first stays at the size and nothing
  // moves.
  for (const GameObject* o : markedObjects_) first = std::min(first, o->sceneIndex_);
  markedObjects_.clear();
  std::size_t kept = first;
  for (std::size_t i = first; i < objects_.size(); ++i) {
    std::unique_ptr<GameObject>& o = objects_[i];
    if (!o->destroyRequested_) {
      o->sceneIndex_ = kept;
      if (kept != i) objects_[kept] = std::move(o);
      ++kept;
    } else if (InstanceRecord* keeper = pool_.Keeper(*o)) {
      // Ownership passes to the pool's record, so the object lives on outside the scene's list.
      keeper->storage.push_back(std::move(o));
    } else {
      o.reset();
    }
  }
  objects_.resize(kept);
  pool_.Shelve();
}

std::vector<Component*>& Scene::List(ListKind k) {
  switch (k) {
    case kUpdateList:
      return updateList_;
    case kFixedList:
      return fixedList_;
    case kLateList:
      return lateList_;
    default:
      return allComponents_;
  }
}

void Scene::Track(Component& c) {
  // The order must match ListKind, because k picks both the flag and the list; CloseListGaps uses
  // the same array.
  const bool in[kListKinds] = {true, c.wantsUpdate_, c.wantsFixedUpdate_, c.wantsLateUpdate_};
  for (int k = 0; k < kListKinds; ++k) {
    if (!in[k]) continue;
    std::vector<Component*>& list = List(static_cast<ListKind>(k));
    // The remembered slot lets CloseListGaps start at the first gap instead of searching the list,
    // so it must be kept right whenever an entry moves.
    c.listIndex_[k] = static_cast<std::uint32_t>(list.size());
    list.push_back(&c);
  }
}

void Scene::AddObject(std::unique_ptr<GameObject> obj) {
  obj->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(obj));
}

void Scene::CloseListGaps() {
  // Every component on its way out: those destroyed on their own and those of every object
  // marked to go (also one moved out of its destroyed parent before the end of the frame).
  std::uint32_t first[kListKinds];
  for (int k = 0; k < kListKinds; ++k) {
    // Starting at the size means that a list losing nothing is not walked at all.
    first[k] = static_cast<std::uint32_t>(List(static_cast<ListKind>(k)).size());
  }
  auto note = [&](const Component& c) {
    const bool in[kListKinds] = {true, c.wantsUpdate_, c.wantsFixedUpdate_, c.wantsLateUpdate_};
    for (int k = 0; k < kListKinds; ++k) {
      if (in[k]) first[k] = std::min(first[k], c.listIndex_[k]);
    }
  };
  for (const Component* c : goneComponents_) note(*c);
  for (const GameObject* o : markedObjects_) {
    for (const auto& c : o->components_) note(*c);
  }
  for (int k = 0; k < kListKinds; ++k) {
    std::vector<Component*>& list = List(static_cast<ListKind>(k));
    // Shifts survivors down in order, so hooks keep running in the order components were added.
    // From a, b, c, d with b going, first is 1: c takes slot 1, d slot 2, and the size becomes 3.
    std::size_t kept = first[k];
    for (std::size_t i = first[k]; i < list.size(); ++i) {
      Component* c = list[i];
      if (c->destroyRequested_) continue;
      c->listIndex_[k] = static_cast<std::uint32_t>(kept);
      list[kept++] = c;
    }
    list.resize(kept);
  }
}

// ---------------------------------------------------------------- finding

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_) {
    if (!o->transform().parent() && !o->destroyRequested_) out.push_back(o.get());
  }
  return out;
}

GameObject* Scene::FindPath(std::string_view path) const {
  // "UI/Panel/Title" looks for a root named "UI" and gives "Panel/Title" to Transform::Find. If
  // that root lacks the rest, the next root of the same name is tried. Inactive objects are found
  // too.
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->transform().parent() || o->destroyRequested_ || o->name != first) continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* g = FindPath(nameOrPath);
    // Only the first match of the path counts: if it is inactive the answer is null, even if a
    // later root has an active one.
    return g && g->activeInHierarchy() ? g : nullptr;
  }
  for (auto& o : objects_) {
    if (!o->destroyRequested_ && o->activeInHierarchy() && o->name == nameOrPath) return o.get();
  }
  return nullptr;
}

// ---------------------------------------------------------------- frame

template <class Fn>
void Scene::ForEachList(std::vector<Component*>& list, Fn fn) {
  // Walk only what was there at the start; components added meanwhile wait for their Start.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Fetched by index each time, since a hook may add components and move the vector's storage.
    Component* c = list[i];
    if (c->started_ && c->enabledCalled_ && !c->destroyRequested_) fn(*c);
  }
}

void Scene::RunStarts() {
  if (startQueue_.empty()) return;
  // Starts may enable more components; those wait in the other list for the next frame.
  std::vector<Component*>& queue = startsRunning_;
  // Swapping leaves startQueue_ empty for new entries, so this walk is not disturbed, and both
  // vectors keep their capacity.
  queue.swap(startQueue_);
  for (Component* c : queue) {
    // Cleared before the checks, so a component skipped for being disabled can be queued again by
    // its next OnEnable.
    c->startQueued_ = false;
    if (c->destroyRequested_ || c->started_) continue;
    // A component disabled again before its first frame starts when it is next enabled.
    if (!c->enabledCalled_) continue;
    c->started_ = true;
    c->Start();
  }
  queue.clear();
}

std::vector<GameObject*>& Scene::PushActiveScratch() {
  // One reusable list per nesting depth: a walk started inside another gets the next list instead
  // of clearing the one in use.
  if (activeDepth_ == activeScratch_.size()) activeScratch_.emplace_back();
  std::vector<GameObject*>& list = activeScratch_[activeDepth_++];
  list.clear();
  return list;
}

void Scene::Tick(float dt) {
  if (dt < 0) dt = 0;
  time_.deltaTime = dt;
  // Moves a fifth of the way to the new value: from 0.010, a frame of 0.020 gives 0.012.
  time_.smoothDeltaTime += (dt - time_.smoothDeltaTime) * 0.2f;
  time_.time += dt;
  ++time_.frameCount;

  RunStarts();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PreUpdate(dt);

  fixedAccumulator_ += dt;
  // Runs as many whole steps as the time saved up allows and carries the rest over. If the step
  // were 0.02, a frame of 0.05 would run two and keep 0.01. The tolerance can leave the remainder
  // a hair below zero.
  while (fixedAccumulator_ + kTimeEpsilon >= FrameTime::kFixedDeltaTime) {
    fixedAccumulator_ -= FrameTime::kFixedDeltaTime;
    ForEachList(fixedList_, [](Component& c) { c.FixedUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) {
      systems_[i]->FixedStep(FrameTime::kFixedDeltaTime);
    }
  }

  ForEachList(updateList_, [](Component& c) { c.Update(); });
  RunCalls();
  RunTasks();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Step(dt);
  ForEachList(lateList_, [](Component& c) { c.LateUpdate(); });
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateStep(dt);

  // Comes after every update hook, so objects destroyed this frame stay readable until here. The
  // commit comes last, so what OnDisable and OnDestroy save is in it.
  RunDestruction();
  input_.ClearEdges();
  CommitStore();
}

void Scene::CommitStore() {
  if (SaveStore* s = Services::TrySave()) s->Commit();
}

void Scene::NotifyApplicationPause(bool paused) {
  for (std::size_t i = 0; i < allComponents_.size(); ++i) {
    Component* c = allComponents_[i];
    if (c->awoken_ && !c->destroyRequested_) c->OnApplicationPause(paused);
  }
  CommitStore();
}

void Scene::NotifyApplicationQuit() {
  for (std::size_t i = 0; i < allComponents_.size(); ++i) {
    Component* c = allComponents_[i];
    if (c->awoken_ && !c->destroyRequested_) c->OnApplicationQuit();
  }
  CommitStore();
}

// ---------------------------------------------------------------- delayed calls

void Scene::ScheduleCall(Component& c, int methodIndex, float delay, float rate) {
  auto& m = c.methods_[static_cast<std::size_t>(methodIndex)];
  ++m.pending;
  // The entry carries the method's current generation; once the method's own number has moved on,
  // RunCalls drops the entry. A negative rate means a single call.
  calls_.push_back({time_.time + std::max(0.0f, delay), nextSeq_++, rate, Ref<Component>(&c),
                    methodIndex, m.generation});
  std::push_heap(calls_.begin(), calls_.end(), CallLater{});
}

void Scene::RunCalls() {
  // Calls scheduled while this runs wait for the next frame; a repeating call that fell
  // behind (a long frame) catches up, because its entry keeps its place in the order.
  const std::uint64_t phaseSeq = nextSeq_;
  while (!calls_.empty()) {
    const Call& top = calls_.front();
    if (top.due > time_.time + kTimeEpsilon || top.seq >= phaseSeq) break;
    std::pop_heap(calls_.begin(), calls_.end(), CallLater{});
    Call call = std::move(calls_.back());
    calls_.pop_back();
    Component* owner = call.owner.get();
    if (!owner || owner->destroyRequested_) continue;
    auto& m = owner->methods_[static_cast<std::size_t>(call.method)];
    if (call.generation != m.generation) continue;  // cancelled
    if (call.rate < 0) {
      --m.pending;
    } else {
      // The copy keeps its old seq, so it passes the phaseSeq test and can run again in this
      // frame. With rate 0.5, first due at 1.0 and the clock at 2.1, it runs for 1.0, 1.5 and 2.0
      // and stays queued for 2.5.
      Call next = call;
      next.due += call.rate;
      calls_.push_back(std::move(next));
      std::push_heap(calls_.begin(), calls_.end(), CallLater{});
    }
    // Called after the repeat is queued, so a method that cancels itself also cancels its next
    // turn.
    owner->CallMethodAt(static_cast<std::size_t>(call.method), 0);
  }
}

std::size_t Scene::pendingCallCount() const {
  // Cancelled entries stay in the heap until they come due, so the size of calls_ would count too
  // many.
  std::size_t n = 0;
  for (const Call& c : calls_) {
    Component* owner = c.owner.get();
    if (owner && !owner->destroyRequested_ &&
        c.generation == owner->methods_[static_cast<std::size_t>(c.method)].generation) {
      ++n;
    }
  }
  return n;
}

// ---------------------------------------------------------------- timed tasks

void Scene::AddTask(Component& c, std::string name, Coroutine task) {
  if (!task.valid()) return;
  if (c.destroyRequested_ || !c.gameObject().activeInHierarchy()) {
    throw std::logic_error(
        "StartCoroutine(\"" + name + "\") on " + c.typeName() +
        ": the object is inactive or destroyed; tasks run only on active objects");
  }
  // Like a direct call: the task runs at once up to its first wait.
  float wait = task.Resume();
  // A task that ends without waiting is never stored.
  if (task.done()) return;
  // Storing the current frame makes even a wait of 0 last until the next one: a task started in
  // Update of frame 7 is passed over by RunTasks in frame 7 and resumes in frame 8.
  tasks_.push_back({Ref<Component>(&c), std::move(name), std::move(task),
                    time_.time + std::max(0.0f, wait), time_.frameCount, false});
}

void Scene::RunTasks() {
  // Tasks started during this walk land beyond n and wait for the next frame.
  const std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (tasks_[i].stopped) continue;
    Component* owner = tasks_[i].owner.get();
    if (!owner || owner->destroyRequested_) {
      tasks_[i].stopped = true;
      continue;
    }
    if (tasks_[i].resumeAt > time_.time + kTimeEpsilon) continue;
    if (tasks_[i].resumeFrame >= time_.frameCount) continue;
    // Move the task out while it runs: it may start other tasks (the vector can grow).
    Coroutine co = std::move(tasks_[i].co);
    float wait = co.Resume();
    // Looked up again after Resume, because a reference taken earlier would dangle if the vector
    // grew. The task may also have stopped itself meanwhile; it is then dropped, not put back.
    Task& t = tasks_[i];
    if (co.done() || t.stopped) {
      t.stopped = true;
      continue;
    }
    t.co = std::move(co);
    t.resumeAt = time_.time + std::max(0.0f, wait);
    t.resumeFrame = time_.frameCount;
  }
  std::erase_if(tasks_, [](const Task& t) { return t.stopped; });
}

void Scene::StopTasks(const Component& c, std::string_view name, bool all) {
  for (Task& t : tasks_) {
    // Only marks the entry. Erasing here would shift the indices under RunTasks when a running
    // task stops itself or others.
    if (t.owner == &c && (all || t.name == name)) t.stopped = true;
  }
}

bool Scene::HasTask(const Component& c, std::string_view name) const {
  for (const Task& t : tasks_) {
    if (!t.stopped && t.owner == &c && t.name == name) return true;
  }
  return false;
}

// ---------------------------------------------------------------- Time

namespace {
const FrameTime& Frame() {
  Scene* s = Scene::Current();
  if (!s) throw std::logic_error("Time: no scene is running; create a Scene first");
  return s->time();
}
}  // namespace

float Time::deltaTime() {
  return Frame().deltaTime;
}
float Time::smoothDeltaTime() {
  return Frame().smoothDeltaTime;
}
float Time::fixedDeltaTime() {
  return FrameTime::kFixedDeltaTime;
}
float Time::time() {
  // Narrowed to float, which gets coarse in long sessions: at 100000 seconds neighbouring values
  // are about 0.008 apart. timeAsDouble() keeps the full precision.
  return static_cast<float>(Frame().time);
}
double Time::timeAsDouble() {
  return Frame().time;
}
std::int64_t Time::frameCount() {
  return Frame().frameCount;
}

}  // namespace engine
