// Lifecycle order of components: creation before start, start before the first tick, objects
// made during a frame start on the next, activation and destruction hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "support/SceneFixture.h"

namespace {

using engine::Component;
using engine::GameObject;

// Checks when component hooks run and how objects are found, re-parented, destroyed and copied.
// Recorders append their id and the hook's name to this one list; a test acts on the scene, ticks
// it and compares the list with the exact sequence it expects. The list is global and outlives a
// test, so the fixture empties it before each one, and tests clear it between phases so that a
// comparison covers only the latest step.
std::vector<std::string> g_events;

class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void Awake() override { g_events.push_back(id_ + ".Awake"); }
  void OnEnable() override { g_events.push_back(id_ + ".OnEnable"); }
  void Start() override { g_events.push_back(id_ + ".Start"); }
  void Update() override { g_events.push_back(id_ + ".Update"); }
  void OnDisable() override { g_events.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(id_ + ".OnDestroy"); }

 private:
  std::string id_;
};

// Looks up the other recorder in Awake: must find it, since everything is built first.
class FindsOtherInAwake : public Component {
 public:
  // The lookup would give null if this ran as soon as the component was added, because "second" is
  // created after the object that holds this one.
  void Awake() override { found = scene().Find("second") != nullptr; }
  bool found = false;
};

// A class tree for the component queries: an interface shared by unrelated components, and a
// component class with a derived one.
struct Pays {
  virtual ~Pays() = default;
  virtual int Amount() const = 0;
};
class Ride : public Component {};
// The interface is a second base that does not derive from Component, so a query for Pays has to
// convert the pointer and cannot just walk up the Component line.
class WaterRide : public Ride, public Pays {
 public:
  int Amount() const override { return 5; }
};
class Stall : public Component, public Pays {
 public:
  int Amount() const override { return 2; }
};

class SpawnsInUpdate : public Component {
 public:
  void Update() override {
    // Without this guard every tick would add another child, and the second tick in the test would
    // log more than one Start.
    if (spawned) return;
    spawned = true;
    scene().CreateObject("child").AddComponent<Recorder>("child");
  }
  bool spawned = false;
};

class Lifecycle : public testsupport::SceneFixture {
 protected:
  void SetUp() override { g_events.clear(); }
};

TEST_F(Lifecycle, SceneBuildWakesEverythingBeforeAnyStart) {
  FindsOtherInAwake* finder;
  {
    // While this scope is open, new components get no Awake or OnEnable. Closing it wakes them in
    // order of creation, each with Awake followed directly by OnEnable.
    engine::Scene::BuildScope build(*scene);
    finder = scene->CreateObject("first").AddComponent<FindsOtherInAwake>();
    scene->CreateObject("first").AddComponent<Recorder>("a");
    scene->CreateObject("second").AddComponent<Recorder>("b");
    EXPECT_TRUE(g_events.empty());
  }
  EXPECT_TRUE(finder->found);
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  g_events.clear();
  scene->Tick(kDt);
  // Every Start comes before the first Update, not Start and Update component by component.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(Lifecycle, ObjectMadeDuringAFrameStartsOnTheNext) {
  scene->CreateObject("spawner").AddComponent<SpawnsInUpdate>();
  scene->Tick(kDt);
  // With no build scope open, the child wakes as soon as it is added, in the middle of the
  // spawner's Update, but its Start and Update wait for the next tick.
  EXPECT_EQ(g_events, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  g_events.clear();
  scene->Tick(kDt);
  EXPECT_EQ(g_events, (std::vector<std::string>{"child.Start", "child.Update"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationAndDisablesWithParent) {
  GameObject& parent = scene->CreateObject("parent");
  GameObject& child = scene->CreateObject("child", &parent.transform());
  // Deactivating before the component is added is what holds back its Awake.
  child.SetActive(false);
  child.AddComponent<Recorder>("c");
  EXPECT_TRUE(g_events.empty());
  child.SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  g_events.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag stays set; only the state that takes its parents into account turns
  // false.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.OnDisable"}));
  g_events.clear();
  scene->Tick(kDt);
  EXPECT_TRUE(g_events.empty()) << "no Start or Update while inactive";
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject& obj = scene->CreateObject("victim");
  scene->CreateObject("kid", &obj.transform()).AddComponent<Recorder>("kid");
  engine::Ref<GameObject> ref(obj);
  scene->Tick(kDt);
  g_events.clear();
  // Only the parent is named here, while the recorder sits on the child, so the hooks below show
  // that the request reaches down the hierarchy.
  scene->Destroy(&obj);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  EXPECT_EQ(scene->Find("kid"), nullptr) << "but no longer found";
  scene->Tick(kDt);
  EXPECT_FALSE(ref);
  // There is no Update in the list: an object marked to go is skipped in the frame that removes
  // it.
  EXPECT_EQ(g_events, (std::vector<std::string>{"kid.OnDisable", "kid.OnDestroy"}));
  EXPECT_EQ(scene->objectCount(), 0u);
}

// Objects and components that go from the middle of the lists, and a child taken out from
// under its destroyed parent before the frame ends (it was marked to go and goes, hooks and
// all): the rest keep their order, and nothing of what went is called again.
TEST_F(Lifecycle, WhatGoesLeavesTheFrameListsWhereverItStood) {
  std::vector<GameObject*> objs;
  for (const char* id : {"a", "b", "c", "d", "e"}) {
    objs.push_back(&scene->CreateObject(id));
    objs.back()->AddComponent<Recorder>(id);
  }
  GameObject& moved = scene->CreateObject("moved", &objs[3]->transform());
  moved.AddComponent<Recorder>("moved");
  auto* second = objs[4]->AddComponent<Recorder>("e2");
  scene->Tick(kDt);
  scene->Destroy(objs[1]);
  scene->Destroy(objs[3]);
  // Only the component goes here; object "a" itself stays in the scene.
  scene->Destroy(objs[0]->GetComponent<Recorder>());
  // Its parent "d" is already marked at this point, and leaving it does not undo the mark.
  moved.transform().SetParent(nullptr);
  g_events.clear();
  scene->Tick(kDt);
  // The survivors update first and the removals follow at the end of the frame. The hooks of "a"
  // come before those of "b" and "d", though its request was made last.
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"c.Update", "e.Update", "e2.Update", "a.OnDisable",
                                      "a.OnDestroy", "b.OnDisable", "b.OnDestroy", "d.OnDisable",
                                      "d.OnDestroy", "moved.OnDisable", "moved.OnDestroy"}));
  // Six objects were made; "b", "d" and "moved" are gone, which leaves "a", "c" and "e".
  EXPECT_EQ(scene->objectCount(), 3u);
  scene->Destroy(second);
  g_events.clear();
  scene->Tick(kDt);
  // The second tick shows that "e2" is not called again once it has been removed.
  scene->Tick(kDt);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.Update", "e.Update", "e2.OnDisable",
                                                "e2.OnDestroy", "c.Update", "e.Update"}));
}

// An object's children go with it as they stand when the frame ends: one made under it after
// the destroy request goes too (and is not left pointing at a freed parent), and one taken out
// from under it had been marked to go, so it goes with its hooks called like the rest.
TEST_F(Lifecycle, ChildrenGoWithTheirParentAsTheyStandAtTheFramesEnd) {
  GameObject& parent = scene->CreateObject("parent");
  parent.AddComponent<Recorder>("parent");
  GameObject& out = scene->CreateObject("out", &parent.transform());
  out.AddComponent<Recorder>("out");
  GameObject& keeper = scene->CreateObject("keeper");
  scene->Tick(kDt);
  scene->Destroy(&parent);
  // Made after the request, so it is not marked itself. It still gets its Start and Update in the
  // coming tick, then goes with its parent.
  GameObject& late = scene->CreateObject("late", &parent.transform());
  late.AddComponent<Recorder>("late");
  // Already marked with its old parent, so the new parent cannot keep it: the child count of
  // "keeper" ends at 0.
  out.transform().SetParent(&keeper.transform());
  engine::Ref<GameObject> lateRef(late);
  g_events.clear();
  scene->Tick(kDt);
  EXPECT_FALSE(lateRef);
  EXPECT_EQ(keeper.transform().childCount(), 0);
  EXPECT_EQ(scene->objectCount(), 1u);
  // Sorting drops the order between objects from the comparison, but a missing or repeated hook
  // would still show.
  std::vector<std::string> sorted = g_events;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"late.OnDestroy", "late.OnDisable", "late.Start",
                                              "late.Update", "out.OnDestroy", "out.OnDisable",
                                              "parent.OnDestroy", "parent.OnDisable"}));
  // One more frame after the removals, so that an entry left over for a freed object would be
  // reached here.
  scene->Tick(kDt);
}

TEST_F(Lifecycle, DelayedDestroyAndComponentDestroy) {
  GameObject& obj = scene->CreateObject("later");
  auto* rec = obj.AddComponent<Recorder>("r");
  engine::Ref<Component> recRef(rec);
  scene->Destroy(rec);
  scene->Tick(kDt);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(obj.GetComponent<Recorder>(), nullptr);
  engine::Ref<GameObject> ref(obj);
  scene->Destroy(&obj, 0.5f);
  // 0.45 s is short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and passes it.
  Advance(0.45f);
  EXPECT_TRUE(ref);
  Advance(0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, FindAndComponentQueries) {
  GameObject& root = scene->CreateObject("root");
  GameObject& a = scene->CreateObject("a", &root.transform());
  GameObject& b = scene->CreateObject("b", &a.transform());
  b.AddComponent<Recorder>("b");
  // A name with slashes is followed from the root down, while a bare name matches at any depth.
  EXPECT_EQ(scene->Find("root/a/b"), &b);
  EXPECT_EQ(scene->Find("b"), &b);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), b.GetComponent<Recorder>());
  // The search upward begins with the object itself, not with its parent.
  EXPECT_EQ(b.GetComponentInParent<Recorder>(), b.GetComponent<Recorder>());
  EXPECT_EQ(scene->FindObjectOfType<Recorder>(), b.GetComponent<Recorder>());
  // This hides "b" through its parent. Find and the type queries then skip it, while FindPath and
  // the queries given true still reach it.
  a.SetActive(false);
  EXPECT_EQ(scene->Find("b"), nullptr);
  EXPECT_EQ(scene->FindPath("root/a/b"), &b);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(scene->FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(scene->FindObjectsOfType<Recorder>(true).size(), 1u);
  EXPECT_THROW(root.transform().GetChild(3), std::out_of_range);
}

TEST_F(Lifecycle, ComponentsAreFoundByTheirClassAnyBaseAndAnyInterface) {
  GameObject& park = scene->CreateObject("park");
  auto* stall = park.AddComponent<Stall>();
  auto* ride = park.AddComponent<WaterRide>();
  GameObject& plain = scene->CreateObject("plain");
  auto* plainRide = plain.AddComponent<Ride>();
  // Asked twice: the second answers come from what the first ones taught each class.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(park.GetComponent<Ride>(), ride);
    EXPECT_EQ(park.GetComponent<WaterRide>(), ride);
    // Both components match the common base, and the one added first is returned.
    EXPECT_EQ(park.GetComponent<Component>(), stall);
    // Stops the test on a mismatch, because the lines below index this list and call through its
    // pointers.
    ASSERT_EQ(park.GetComponents<Pays>(), (std::vector<Pays*>{stall, ride}));
    EXPECT_EQ(park.GetComponent<Pays>()->Amount(), 2);
    EXPECT_EQ(park.GetComponents<Pays>()[1]->Amount(), 5);
    EXPECT_EQ(park.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(plain.GetComponent<Ride>(), plainRide);
    EXPECT_EQ(plain.GetComponent<WaterRide>(), nullptr) << "a base is not its derived class";
    EXPECT_EQ(plain.GetComponent<Pays>(), nullptr);
  }
}

TEST_F(Lifecycle, TemplatesBuildFreshHierarchiesAndClonesCopyPlacement) {
  engine::Template tmpl("Visitor", [](GameObject& root) {
    auto& body = root.scene().CreateObject("Body", &root.transform());
    body.AddComponent<Recorder>("body");
    root.transform().SetLocalPosition({1, 2, 3});
  });
  GameObject& parent = scene->CreateObject("parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  GameObject& v = scene->Instantiate(tmpl, &parent.transform());
  EXPECT_EQ(v.name, "Visitor(Clone)");
  EXPECT_EQ(v.transform().position(), engine::Vector3(11, 2, 3)) << "local placement kept";
  EXPECT_EQ(g_events, (std::vector<std::string>{"body.Awake", "body.OnEnable"}));
  // With true, the template's (1, 2, 3) is taken as a world position. The call above added it to
  // the parent's (10, 0, 0), giving (11, 2, 3).
  GameObject& w = scene->Instantiate(tmpl, &parent.transform(), true);
  EXPECT_EQ(w.transform().position(), engine::Vector3(1, 2, 3)) << "world placement kept";
  v.transform().SetLocalPosition({5, 5, 5});
  GameObject& copy = scene->Instantiate(v);
  // The copy takes the placement the source has now, not the (1, 2, 3) its template set.
  EXPECT_EQ(copy.transform().localPosition(), engine::Vector3(5, 5, 5));
  EXPECT_NE(copy.transform().Find("Body"), nullptr);
  GameObject& plain = scene->CreateObject("plain");
  // An object made directly, not from a template, cannot be cloned.
  EXPECT_THROW(scene->Instantiate(plain), std::logic_error);
}

}  // namespace
