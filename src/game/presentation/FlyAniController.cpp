// The flight object, flights and coin-up labels.
#include "game/presentation/FlyAniController.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Template.h"
#include "game/frame/ResourcesManager.h"
#include "game/presentation/CoinsAnim.h"
#include "game/presentation/MoveUI.h"
#include "game/presentation/ScenesManager.h"

namespace {
// Turns coin gains into two kinds of display, both built from objects copied through the function
// that Init receives. Init makes the flight object; ShowCoinsAnim then stores the point and amount
// in public fields, logs the flight and starts the object's CoinsAnim. ShowCoinsUpAnim needs no
// flight object: it hangs a new label under a random world anchor and lets the label's MoveUI do
// the rest.
std::unique_ptr<FlyAniController> g_instance;

// Where a flight object sits under the UI root (a screen canvas places itself over the screen
// whatever its local position).
constexpr engine::Vector3 kFlightLocalPosition{-0.4f, 18.89f, 4.66f};
constexpr float kCoinsUpSpeed = 1;
}  // namespace

ENGINE_STATIC_RESET(FlyAniController_Instance, [] { g_instance.reset(); });

FlyAniController& FlyAniController::Instance() {
  if (!g_instance) g_instance = std::make_unique<FlyAniController>();
  return *g_instance;
}

void FlyAniController::Init(ControllerParts controller) {
  controller_ = std::move(controller);
  for (const engine::Template* tmpl : controller_.CurrencyAnim) {
    // An empty template slot is skipped, so flightObject_ ends on the last template that is not
    // null.
    if (!tmpl || !controller_.OnInstantiateCall) continue;
    engine::GameObject& obj = controller_.OnInstantiateCall(*tmpl);
    if (controller_.UIRoot) obj.transform().SetParent(&controller_.UIRoot->transform(), true);
    obj.transform().SetLocalPosition(kFlightLocalPosition);
    flightObject_ = &obj;
  }
  canvasPos = {0, 0, 0};
}

void FlyAniController::ShowCoinsAnim(const engine::Vector3& canvasPosition, int coinsAdded) {
  canvasPos = canvasPosition;
  flyCount = coinsAdded;
  flightsShown_.push_back({canvasPosition, coinsAdded});
  // The 65th flight pushes out the oldest, while flightCount_ goes on to 65.
  if (flightsShown_.size() > kHistoryLimit) flightsShown_.pop_front();
  ++flightCount_;
  // ShowAnim takes no arguments, so the fields above are set first. Before Init the flight is
  // still logged but nothing is started.
  if (CoinsAnim* anim = coinsAnim()) anim->ShowAnim();
}

void FlyAniController::ShowCoinsUpAnim(const std::string& coinsUpcount) {
  // The draw ignores how many anchors exist: with three in the world, a draw of 3 shows no label.
  const int a = engine::Random::Range(0, 5);
  ScenesManager* world = ScenesManager::Instances;
  engine::Scene* scene = engine::Scene::Current();
  // Without a world root to rise from (or its anchors), or the controller's copying, there is
  // nowhere to show a label: the income it tells of is paid all the same.
  if (!world || static_cast<std::size_t>(a) >= world->CoineRoot.size() || !world->CoineRoot[a] ||
      !scene || !controller_.OnInstantiateCall) {
    return;
  }
  engine::GameObject* end = scene->Find(kCoinsEndPointName);
  static const std::string path(kCoinsUpItemPath);
  const std::shared_ptr<engine::Template> tmpl = ResourcesManager::Load<engine::Template>(path);
  if (!end || !tmpl) return;
  engine::GameObject& label = controller_.OnInstantiateCall(*tmpl);
  label.transform().SetParent(world->CoineRoot[a], true);
  // Done before StartAnim, which records the local position as the label's own.
  label.transform().SetLocalPosition({0, 0, 0});
  const int k = engine::Random::Range(1, 5);
  if (auto* mover = label.GetComponent<MoveUI>()) {
    // Staggers labels by tenths of a second: k = 3 waits 0.3 s.
    mover->StartAnim(coinsUpcount, end->transform(), kCoinsUpSpeed, static_cast<float>(k) / 10);
  }
}

CoinsAnim* FlyAniController::coinsAnim() const {
  engine::GameObject* obj = flightObject_.get();
  return obj ? obj->GetComponent<CoinsAnim>() : nullptr;
}

int FlyAniController::liveCoinsUpCount() const {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return 0;
  int n = 0;
  for (const auto& obj : scene->objects()) {
    // A label already asked to go no longer counts, even while it is still listed in the scene.
    if (obj->alive() && !obj->destroyRequested() && obj->GetComponent<MoveUI>()) ++n;
  }
  return n;
}
