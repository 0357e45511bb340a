// Object identity by handle: a Ref to a gone object stays empty even when its slot is handed to
// a new object, and Refs compare by the life they name, never by address.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "support/SceneFixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;

class Marker : public Component {};

using ObjectHandles = testsupport::SceneFixture;

TEST_F(ObjectHandles, AGoneObjectsRefNeverFindsTheObjectThatTakesItsSlot) {
  GameObject& first = scene->CreateObject("first");
  Ref<GameObject> gone(first);
  scene->Destroy(&first);
  EXPECT_TRUE(gone) << "there until the end of the frame";
  scene->Tick(kDt);
  EXPECT_FALSE(gone);

  GameObject& next = scene->CreateObject("next");
  Ref<GameObject> now(next);
  ASSERT_EQ(now.handle().slot, gone.handle().slot) << "the slot is handed on";
  EXPECT_NE(now.handle().generation, gone.handle().generation);
  EXPECT_FALSE(gone) << "the old handle stays stale";
  EXPECT_FALSE(gone == now);
  EXPECT_FALSE(gone == &next);
  EXPECT_TRUE(now == &next);
  EXPECT_TRUE(next.alive());
}

TEST_F(ObjectHandles, EqualityAndConversionsKeepTheHandle) {
  GameObject& obj = scene->CreateObject("obj");
  Marker* m = obj.AddComponent<Marker>();
  Ref<Marker> marker(m);
  Ref<Component> asComponent = marker;
  EXPECT_TRUE(asComponent == m);
  EXPECT_EQ(asComponent.get(), m);
  EXPECT_TRUE(Ref<Marker>() == nullptr);
  EXPECT_FALSE(marker == nullptr);

  scene->Destroy(m);
  scene->Tick(kDt);
  EXPECT_FALSE(asComponent);
  Ref<Component> copied = marker;  // converted after the end: still that life, still empty
  EXPECT_TRUE(copied == asComponent);
  EXPECT_FALSE(copied == Ref<Component>()) << "a gone object is not no object";
  EXPECT_EQ(copied.get(), nullptr);
}

}  // namespace
