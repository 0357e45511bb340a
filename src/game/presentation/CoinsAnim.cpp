// The coin pool, the start of a flight and each coin's motion.
#include "game/presentation/CoinsAnim.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/presentation/CoinsAnimTarget.h"
#include "game/presentation/FlyAniController.h"

namespace {
constexpr float kUnpauseSeconds = 0.25f;
constexpr engine::Vector3 kScreenNormal{0, 0, 1};

engine::Vector3 Flat(engine::Vector3 v) {
  v.z = 0;
  return v;
}

engine::Vector3 Normalized(const engine::Vector3& v) {
  const float len = glm::length(v);
  return len > 0 ? v / len : engine::Vector3(0, 0, 0);
}
}  // namespace

void CoinsAnim::Start() {
  if (!IsInit) init();
}

void CoinsAnim::init() {
  if (!target) target = CoinsAnimTarget::Instances;
  if (!coinObject) {
    throw std::logic_error("CoinsAnim on '" + gameObject().name +
                           "': no coinObject; give it the coin the pool is made of");
  }
  hidePos.z = coinObject->transform().position().z;
  coinsParams.clear();
  coinsParams.resize(static_cast<std::size_t>(std::max(0, objectPoolCount)));
  for (int i = 0; i < objectPoolCount; ++i) {
    CoinParam& c = coinsParams[static_cast<std::size_t>(i)];
    c.ID = i;
    c.startZ = hidePos.z;
    engine::GameObject& obj = i == 0 ? *coinObject : scene().Instantiate(*coinObject);
    c.gObject = &obj;
    c.trans = &obj.transform();
    c.trans->SetParent(&transform(), false);
    c.trans->SetPosition(hidePos);
    c.endAnim = [this](int id) { EndAnim(id); };
    obj.SetActive(false);
  }
  IsInit = true;
}

void CoinsAnim::ShowAnim() {
  if (!IsInit) init();
  FlyAniController& fly = FlyAniController::Instance();
  // With the built-in range (-1 to -1) the divisor is 0: any amount of 0 or more maps past the
  // top, onto the most coins.
  const float t = static_cast<float>(fly.flyCount - minCoinsAddValue()) /
                  static_cast<float>(maxCoinsAddValue() - minCoinsAddValue());
  int n = 0;
  if (!std::isnan(t)) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    const float count =
        static_cast<float>(minAnimCount) + static_cast<float>(maxAnimCount - minAnimCount) * k;
    n = static_cast<int>(std::nearbyint(count));  // a half goes to the even neighbour
  }
  currentAnimsCount = n;

  const engine::Vector3 from = fly.canvasPos;
  CoinsAnimTarget* to = target ? target : CoinsAnimTarget::Instances;
  const engine::Vector3 dest = to ? to->EndPos().position() : from;
  int started = 0;
  for (CoinParam& coin : coinsParams) {
    if (coin.used) continue;
    StartCoin(coin, from, dest);
    // Counted after the start: a flight starts at least one free coin, whatever it asked for.
    if (++started >= n) break;
  }
  isAnim = true;
  SetEnabled(true);
}

void CoinsAnim::StartCoin(CoinParam& coin, const engine::Vector3& from, const engine::Vector3& to) {
  coin.desPos = to;
  coin.minDistance = minDistanceToDone;
  coin.hidePos = hidePos;
  const float scale = engine::Random::Range(scaleRandomFrom, scaleRandomTo);
  coin.trans->SetPosition({from.x, from.y, coin.startZ});
  coin.trans->SetLocalScale(vec3one * scale);
  coin.trans->SetLocalRotation(engine::math::Identity());
  coin.gObject->SetActive(true);
  coin.translateParam.Init(translateSpeedParam);
  coin.directionParam.Init(directionSpeedParam);
  coin.rotateParam.Init(rotationSpeedParam);
  // A random first direction in the screen plane; the steering then curves it onto the target.
  coin.tmpVec = Flat(to - coin.trans->position());
  const float angle = engine::Random::Range(0.0f, 360.0f);
  coin.targetDirection = Normalized(engine::math::AngleAxis(angle, kScreenNormal) * coin.tmpVec);
  coin.used = true;
}

void CoinsAnim::Update() {
  if (isPaused) return;
  for (CoinParam& coin : coinsParams) {
    if (coin.used) MoveCoin(coin);
  }
}

void CoinsAnim::MoveCoin(CoinParam& coin) {
  engine::Transform& t = *coin.trans;
  const float step = coin.translateParam.Value();
  // A coin within this frame's step of its target lands on it. A coin that steps past it again
  // and again can settle into a ring around it that it never leaves (the steering's pull and the
  // coin's speed balance out), so "closer than the arrival distance" alone would leave it
  // circling the counter for good, out of the pool.
  // The world position is worked out up the coin's whole chain: once before the step (the
  // world-space move is that position plus the step) and once after it.
  const engine::Vector3 at = t.position();
  bool landed = glm::length(Flat(coin.desPos - at)) <= step;
  if (!landed) {
    t.SetPosition(at + coin.targetDirection * step);
    const float spin = coin.rotateParam.Value();
    if (spin > 0) t.Rotate({0, 0, spin}, engine::Space::Self);
    const engine::Vector3 now = t.position();
    coin.tmpVec = Normalized(Flat(coin.desPos - now));
    const float turn = std::clamp(coin.directionParam.Value(), 0.0f, 1.0f);
    coin.targetDirection = coin.targetDirection + (coin.tmpVec - coin.targetDirection) * turn;
    landed = glm::length(Flat(coin.desPos - now)) < coin.minDistance;
  }
  if (!landed) return;
  coin.used = false;
  t.SetPosition(coin.hidePos);
  coin.gObject->SetActive(false);
  if (coin.endAnim) coin.endAnim(coin.ID);
}

void CoinsAnim::EndAnim(int /*index*/) {
  for (const CoinParam& coin : coinsParams) {
    if (coin.used) return;
  }
  isAnim = false;
  SetEnabled(false);
}

void CoinsAnim::GameControllerOnApplicationPause(bool pauseStatus) {
  StopCoroutine(unpauseCoroName);
  if (pauseStatus) {
    isPaused = true;
  } else {
    StartCoroutine(unpauseCoroName, UnpauseCoro());
  }
}

engine::Coroutine CoinsAnim::UnpauseCoro() {
  co_await engine::WaitForSeconds{kUnpauseSeconds};
  isPaused = false;
}

int CoinsAnim::flyingCount() const {
  int n = 0;
  for (const CoinParam& coin : coinsParams) n += coin.used ? 1 : 0;
  return n;
}
