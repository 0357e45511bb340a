// The pool of template instances: a destroyed instance comes back as the recipe built it, with
// new handles, its lifecycle run again in the order of a fresh build; an instance changed in a
// way its snapshot cannot undo is freed instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "support/SceneFixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Template;
using engine::Vector3;

// Spawns instances of a small template, changes them, destroys them and spawns again, to see when
// storage is reused and whether anything of the earlier life shows. Lifecycle calls are written to
// this shared list, so a recycled instance can be compared with a fresh one call by call. Other
// tests make changes, or use recipes, that must keep an instance out of the pool. The list
// outlives a test, so the fixture empties it before each one.
std::vector<std::string> g_events;

class Hooks : public Component {
 public:
  explicit Hooks(std::string id) : id_(std::move(id)) {}
  void Awake() override { g_events.push_back(id_ + ".Awake"); }
  void OnEnable() override { g_events.push_back(id_ + ".OnEnable"); }
  void Start() override { g_events.push_back(id_ + ".Start"); }
  void OnDisable() override { g_events.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(id_ + ".OnDestroy"); }

 private:
  std::string id_;
};

// Settings from the recipe, state from the game, and a Ref into its own instance.
class Walker : public Component {
 public:
  Walker() {
    // Invoke finds the step by this name, which lets a test leave a delayed call pending when the
    // instance is destroyed.
    RegisterMethod("Step", [this] { ++steps; });
  }
  int speed = 0;
  int steps = 0;
  std::vector<int> seen;
  Ref<GameObject> body;
};

// The unique_ptr takes away the copy constructor, so a snapshot cannot keep a copy of this
// component.
class NotCopyable : public Component {
 public:
  std::unique_ptr<int> owned;
};

class InstancePoolTest : public testsupport::SceneFixture {
 protected:
  // Root (Walker) with "Body" and "Hat"; the body is switched off while the hat is added, so a
  // fresh build wakes the hat first.
  InstancePoolTest()
      : walker("Walker", [](GameObject& root) {
          engine::Scene& s = root.scene();
          auto* w = root.AddComponent<Walker>();
          w->speed = 3;
          GameObject& body = s.CreateObject("Body", &root.transform());
          // While the body is off its Hooks stay asleep. Badge is built active and wakes at once,
          // so the badge events come before those of the body, which wakes only when switched on
          // at the end.
          body.SetActive(false);
          body.AddComponent<Hooks>("body");
          GameObject& hat = s.CreateObject("Hat", &body.transform());
          hat.transform().SetLocalPosition({0, 2, 0});
          s.CreateObject("Badge", &root.transform()).AddComponent<Hooks>("badge");
          body.SetActive(true);
          // A Ref from the instance into itself. After recycling it must point at the body under
          // its new handle, not at the expired one.
          w->body = &body;
        }) {
    g_events.clear();
    parent = &scene->CreateObject("Gate");
  }
  GameObject& Spawn(const Template& t) { return scene->Instantiate(t, &parent->transform()); }
  // The tick is needed because Destroy takes effect with the frame, so the pool and object counts
  // are right only after it.
  void Gone(GameObject& obj) {
    scene->Destroy(&obj);
    scene->Tick(kDt);
  }
  Template walker;
  GameObject* parent = nullptr;
};

TEST_F(InstancePoolTest, ARecycledInstanceIsSetBackAndLivesAgainUnderNewHandles) {
  GameObject& first = Spawn(walker);
  const auto freshEvents = g_events;
  ASSERT_EQ(freshEvents, (std::vector<std::string>{"badge.Awake", "badge.OnEnable", "body.Awake",
                                                   "body.OnEnable"}));
  scene->Tick(kDt);
  // The game changes it all over.
  auto* w = first.GetComponent<Walker>();
  w->speed = 9;
  w->seen = {1, 2, 3};
  // Left pending on purpose: the call must not reach the next life of the same storage.
  w->Invoke("Step", 0.5f);
  GameObject& body = first.transform().Find("Body")->gameObject();
  body.name = "Renamed";
  body.tag = "Player";
  body.transform().GetChild(0)->SetLocalPosition({7, 7, 7});
  first.transform().Find("Badge")->gameObject().SetActive(false);
  const auto* storage = &first;
  // Taken before the destruction, to show later that handles of the old life stay dead even when
  // the same address is in use again.
  Ref<GameObject> oldRoot(first), oldBody(body);
  const std::size_t objects = scene->objectCount();
  g_events.clear();
  Gone(first);
  EXPECT_EQ(scene->pooledInstanceCount(), 1u);
  // The four are the root, Body, Hat and Badge.
  EXPECT_EQ(scene->objectCount(), objects - 4) << "a pooled instance is not in the scene";
  // Time goes on while the instance is pooled, so the pending call has a chance to fire wrongly.
  Advance(1);

  g_events.clear();
  GameObject& again = Spawn(walker);
  EXPECT_EQ(&again, storage) << "the storage is reused";
  EXPECT_EQ(scene->pooledInstanceCount(), 0u);
  EXPECT_EQ(g_events, freshEvents) << "woken in the order of a fresh build";
  EXPECT_FALSE(oldRoot);
  EXPECT_FALSE(oldBody);
  // Both sides refer to the same address, so only the handle can tell the two lives apart.
  EXPECT_FALSE(oldRoot == &again);
  EXPECT_EQ(again.name, "Walker(Clone)");
  EXPECT_EQ(again.transform().parent(), &parent->transform());
  auto* w2 = again.GetComponent<Walker>();
  EXPECT_EQ(w2->speed, 3);
  EXPECT_TRUE(w2->seen.empty());
  EXPECT_FALSE(w2->IsInvoking("Step"));
  engine::Transform* body2 = again.transform().Find("Body");
  ASSERT_NE(body2, nullptr) << "names back as built";
  EXPECT_EQ(body2->gameObject().tag, "Untagged");
  EXPECT_EQ(body2->GetChild(0)->localPosition(), Vector3(0, 2, 0));
  EXPECT_TRUE(again.transform().Find("Badge")->gameObject().activeSelf());
  EXPECT_TRUE(w2->body == &body2->gameObject()) << "its Ref into itself follows the new life";
  Advance(1);
  EXPECT_EQ(w2->steps, 0) << "the call of the earlier life was dropped";
  g_events.clear();
  // One more frame must not wake the recycled objects a second time.
  scene->Tick(kDt);
  EXPECT_TRUE(g_events.empty());
}

// One change to a live instance. The name becomes part of the test's name, so it has to be unique
// and made of letters, digits or underscores.
struct Spoiler {
  const char* name;
  std::function<void(engine::Scene&, GameObject& instance)> edit;
};

// The parameter comes in through WithParamInterface because the fixture is already a test class,
// and TestWithParam would bring in a second test base.
class InstancePoolSpoilers : public InstancePoolTest,
                             public ::testing::WithParamInterface<Spoiler> {};

TEST_P(InstancePoolSpoilers, AnInstanceChangedBeyondItsSnapshotIsFreed) {
  GameObject& v = Spawn(walker);
  scene->Tick(kDt);
  GetParam().edit(*scene, v);
  // Lets a Destroy made by the edit take effect first, so that a lost child or component is really
  // gone before the whole instance is destroyed.
  scene->Tick(kDt);
  Gone(v);
  EXPECT_EQ(scene->pooledInstanceCount(), 0u);
  // With the pool empty this one is built by the recipe, so it has its speed of 3 and its hat
  // whatever the edit did.
  GameObject& fresh = Spawn(walker);
  EXPECT_EQ(fresh.GetComponent<Walker>()->speed, 3);
  EXPECT_NE(fresh.transform().Find("Body/Hat"), nullptr);
}

// The instance must still have its Body directly under the root, as the result of Find is used
// unchecked.
GameObject& Body(GameObject& v) {
  return v.transform().Find("Body")->gameObject();
}

INSTANTIATE_TEST_SUITE_P(
    Edits, InstancePoolSpoilers,
    ::testing::Values(
        Spoiler{"ComponentAdded",
                [](engine::Scene&, GameObject& v) { Body(v).AddComponent<Walker>(); }},
        Spoiler{"ComponentDestroyed",
                [](engine::Scene& s, GameObject& v) { s.Destroy(v.GetComponent<Walker>()); }},
        Spoiler{"ChildDestroyedAlone",
                [](engine::Scene& s, GameObject& v) { s.Destroy(&Body(v)); }},
        Spoiler{"ChildMovedOut",
                [](engine::Scene& s, GameObject& v) {
                  // The new parent lies outside the instance, so the body and its hat no longer
                  // belong to the tree that is destroyed.
                  Body(v).transform().SetParent(&s.CreateObject("elsewhere").transform());
                }},
        Spoiler{"ForeignChild", [](engine::Scene& s,
                                   GameObject& v) { s.CreateObject("cap", &Body(v).transform()); }},
        Spoiler{"ChildrenReordered",
                [](engine::Scene&, GameObject& v) { Body(v).transform().SetAsLastSibling(); }}),
    [](const ::testing::TestParamInfo<Spoiler>& info) { return std::string(info.param.name); });

TEST_F(InstancePoolTest, RecipesTheSnapshotCannotCoverAreNotPooled) {
  // Each recipe has its own obstacle: a component that cannot be copied, a call already pending
  // when the build ends, an object made outside the root, and an instance of another template
  // inside it. In the last case the inner walker, which could be pooled alone, must not be pooled
  // either.
  Template notCopyable("Box", [](GameObject& root) { root.AddComponent<NotCopyable>(); });
  Template invokes("Timer",
                   [](GameObject& root) { root.AddComponent<Walker>()->Invoke("Step", 1); });
  Template outside("Litter", [](GameObject& root) { root.scene().CreateObject("stray"); });
  Template nests("Crowd",
                 [this](GameObject& root) { root.scene().Instantiate(walker, &root.transform()); });
  for (const Template* t : {&notCopyable, &invokes, &outside, &nests}) {
    Gone(Spawn(*t));
    EXPECT_EQ(scene->pooledInstanceCount(), 0u) << t->name();
  }
}

}  // namespace
