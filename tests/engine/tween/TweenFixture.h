// A scene stepped at a fixed dt with its tween system and one object to move about.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "support/SceneFixture.h"

namespace tweentest {

class TweenFixture : public testsupport::SceneFixture {
 protected:
  TweenFixture() : mover(scene->CreateObject("mover")) {}
  engine::TweenSystem& tweens() { return scene->System<engine::TweenSystem>(); }
  float x() const { return mover.get()->transform().position().x; }

  engine::Ref<engine::GameObject> mover;
};

}  // namespace tweentest
