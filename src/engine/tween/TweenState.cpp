// Taking a tween's start values and placing its target at a point of its cycle. The timing,
// loops and callbacks are the tween system's business; this file only knows what each kind of
// tween does to its target.
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace engine {
namespace {

// a + (b - a) * t is not exactly b at t = 1 in floats; a finished tween must be.
template <class T>
T Mix(const T& a, const T& b, float t) {
  return t == 1 ? b : a + (b - a) * t;
}

}  // namespace

void TweenState::Startup() {
  Transform* t = hasTarget && target ? &target->transform() : nullptr;
  switch (kind) {
    case TweenKind::Move:
      from = t->position();
      end = relative ? from + to : to;
      break;
    case TweenKind::LocalMove:
      from = t->localPosition();
      end = relative ? from + to : to;
      break;
    case TweenKind::Scale:
      from = t->localScale();
      end = relative ? from + to : to;
      break;
    case TweenKind::Rotate:
      qFrom = t->rotation();
      // Relative: turn by qTo about the world axes.
      qEnd = relative ? qTo * qFrom : qTo;
      break;
    case TweenKind::LocalRotate:
      qFrom = t->localRotation();
      // Relative: turn by qTo about the object's own axes.
      qEnd = relative ? qFrom * qTo : qTo;
      break;
    case TweenKind::ShakePosition:
      from = t->localPosition();
      break;
    case TweenKind::ShakeRotation:
      qFrom = t->localRotation();
      break;
    case TweenKind::ShakeScale:
      from = t->localScale();
      break;
    case TweenKind::Float:
      if (!fromGiven) fFrom = getFloat();
      fEnd = relative ? fFrom + fTo : fTo;
      break;
    case TweenKind::Fade:
      fFrom = getColor().a;
      fEnd = relative ? fFrom + fTo : fTo;
      break;
    case TweenKind::Path: {
      Vector3 start = pathOptions.local ? t->localPosition() : t->position();
      pathPoints.clear();
      pathPoints.reserve(waypoints.size() + 1);
      pathPoints.push_back(start);
      for (const Vector3& w : waypoints) pathPoints.push_back(pathOptions.relative ? start + w : w);
      path.Build(pathPoints, pathOptions.closed, pathOptions.resolution);
      if (pathOptions.speedBased) duration = path.length() / speed;
      lastDistance = 0;
      break;
    }
  }
}

float TweenState::Apply(double cycleTime) {
  float p = duration > 0 ? std::clamp(static_cast<float>(cycleTime / duration), 0.0f, 1.0f) : 1.0f;
  if (Reversed()) p = 1 - p;
  const float e = EaseValue(ease, p);
  Transform* t = hasTarget && target ? &target->transform() : nullptr;
  switch (kind) {
    case TweenKind::Move:
      t->SetPosition(Mix(from, end, e));
      break;
    case TweenKind::LocalMove:
      t->SetLocalPosition(Mix(from, end, e));
      break;
    case TweenKind::Scale:
      t->SetLocalScale(Mix(from, end, e));
      break;
    case TweenKind::Rotate:
      t->SetRotation(e == 1 ? qEnd : glm::slerp(qFrom, qEnd, e));
      break;
    case TweenKind::LocalRotate:
      t->SetLocalRotation(e == 1 ? qEnd : glm::slerp(qFrom, qEnd, e));
      break;
    case TweenKind::ShakePosition:
      t->SetLocalPosition(from + shake.OffsetAt(e));
      break;
    case TweenKind::ShakeRotation:
      t->SetLocalRotation(qFrom * math::Euler(shake.OffsetAt(e)));
      break;
    case TweenKind::ShakeScale:
      t->SetLocalScale(from + shake.OffsetAt(e));
      break;
    case TweenKind::Float:
      setFloat(Mix(fFrom, fEnd, e));
      break;
    case TweenKind::Fade: {
      // Only the alpha is ours: the colour is read afresh so a tint set meanwhile survives.
      Color c = getColor();
      c.a = Mix(fFrom, fEnd, e);
      setColor(c);
      break;
    }
    case TweenKind::Path: {
      const float length = path.length();
      float d = std::clamp(e, 0.0f, 1.0f) * length;
      if (path.closed() && e > 1) d = e * length;  // an overshooting ease runs on past the start
      Vector3 pos = path.PointAtDistance(d, pathHint);
      if (pathOptions.local) {
        t->SetLocalPosition(pos);
      } else {
        t->SetPosition(pos);
      }
      if (pathOptions.orientToPath && length > 0) {
        float ahead = std::max(pathOptions.lookAhead * length, length * 1e-4f);
        Vector3 forward;
        if (path.closed() || d + ahead <= length) {
          forward = path.PointAtDistance(d + ahead, aheadHint) - pos;
        } else {
          forward = pos - path.PointAtDistance(d - ahead,
                                               aheadHint);  // at the end: keep the last heading
        }
        if (Reversed()) forward = -forward;  // walking the path backwards: face the way we go
        if (glm::length(forward) > 1e-6f) {
          Quaternion look = math::LookRotation(forward);
          if (pathOptions.local) {
            t->SetLocalRotation(look);
          } else {
            t->SetRotation(look);
          }
        }
      }
      return std::clamp(d, 0.0f, length);
    }
  }
  return 0;
}

void TweenState::Release() {
  // Everything back to its default, except the identity and the storage worth keeping.
  TweenState old = std::move(*this);
  *this = TweenState{};
  generation = old.generation;
  shake = std::move(old.shake);
  path = std::move(old.path);
  waypoints = std::move(old.waypoints);
  waypoints.clear();
  pathPoints = std::move(old.pathPoints);
  pathPoints.clear();
}

}  // namespace engine
