// Camera projection and the screen/viewport/world conversions. All of them go through the
// camera's own frame (right, up, forward), so they agree with each other exactly and do not
// depend on the clip planes; the matrices are for the renderer.
#include "engine/physics/Camera.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CameraRegistry.h"

namespace engine {
namespace {
// Pixels to the 0..1 viewport; a screen with no size maps everything to its middle.
float Fraction(float pixels, int size) {
  return size > 0 ? pixels / static_cast<float>(size) : 0.5f;
}
}  // namespace

Camera* Camera::main() {
  Scene* s = Scene::Current();
  if (!s) throw std::logic_error("Camera::main: no scene is running; create a Scene first");
  const CameraRegistry* registry = s->FindSystem<CameraRegistry>();
  return registry ? registry->main() : nullptr;
}

void Camera::OnEnable() {
  scene().System<CameraRegistry>().Add(*this);
}

void Camera::OnDisable() {
  if (auto* r = scene().FindSystem<CameraRegistry>()) r->Remove(*this);
}

void Camera::OnDestroy() {
  if (auto* r = scene().FindSystem<CameraRegistry>()) r->Remove(*this);
}

int Camera::pixelWidth() const {
  return scene().input().screenWidth;
}
int Camera::pixelHeight() const {
  return scene().input().screenHeight;
}

float Camera::aspect() const {
  const int w = pixelWidth(), h = pixelHeight();
  // A minimised window has no size; keep the maths finite until it comes back.
  return w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

void Camera::Validate() const {
  auto fail = [&](const std::string& what) {
    throw std::logic_error("Camera on '" + gameObject().name + "': " + what);
  };
  if (!orthographic && !(fieldOfView > 0 && fieldOfView < 180)) {
    fail("fieldOfView is " + std::to_string(fieldOfView) +
         "; set it to a vertical angle between 0 and 180 degrees");
  }
  if (orthographic && !(orthographicSize > 0)) {
    fail("orthographicSize is " + std::to_string(orthographicSize) +
         "; set it to half the view's height in world units (above 0)");
  }
  if (!orthographic && !(nearClipPlane > 0)) {
    fail("nearClipPlane is " + std::to_string(nearClipPlane) +
         "; a perspective camera needs it above 0");
  }
  if (!(farClipPlane > nearClipPlane)) {
    fail("farClipPlane (" + std::to_string(farClipPlane) + ") must lie beyond nearClipPlane (" +
         std::to_string(nearClipPlane) + ")");
  }
}

Vector2 Camera::HalfView() const {
  Validate();
  const float halfHeight =
      orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
  return {halfHeight * aspect(), halfHeight};
}

Matrix4 Camera::projectionMatrix() const {
  Validate();
  Matrix4 centred;
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect();
    centred = glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  } else {
    centred = glm::perspective(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
  }
  // The lens shift slides the picture across the screen after the projection: a shift by a
  // whole view is 2 in clip units, scaled by w so that it holds after the divide.
  Matrix4 shift(1);
  shift[3][0] = -2 * lensShift.x;
  shift[3][1] = -2 * lensShift.y;
  return shift * centred;
}

Matrix4 Camera::worldToCameraMatrix() const {
  const glm::mat3 r = glm::mat3_cast(transform().rotation());
  const glm::mat3 inv = glm::transpose(r);
  Matrix4 view(inv);
  view[3] = Vector4(-(inv * transform().position()), 1);
  // OpenGL eye space looks down -z: flip the third row.
  for (int col = 0; col < 4; ++col) view[col][2] = -view[col][2];
  return view;
}

Matrix4 Camera::cameraToWorldMatrix() const {
  return glm::inverse(worldToCameraMatrix());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector2 half = HalfView();
  const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  float sx = local.x / half.x, sy = local.y / half.y;
  if (!orthographic) {
    // On the camera's own plane the point has no screen position; keep it finite and on the
    // side it lies.
    const float depth = std::abs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
    sx /= depth;
    sy /= depth;
  }
  return {(sx + 1) * 0.5f - lensShift.x, (sy + 1) * 0.5f - lensShift.y, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Vector2 half = HalfView();
  const float nx = (viewport.x + lensShift.x) * 2 - 1, ny = (viewport.y + lensShift.y) * 2 - 1;
  const float scale = orthographic ? 1.0f : viewport.z;
  const Vector3 local(nx * half.x * scale, ny * half.y * scale, viewport.z);
  return transform().position() + transform().rotation() * local;
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Vector2 half = HalfView();
  const float nx = (viewport.x + lensShift.x) * 2 - 1, ny = (viewport.y + lensShift.y) * 2 - 1;
  const Quaternion rot = transform().rotation();
  const Vector3 pos = transform().position();
  if (orthographic) {
    const Vector3 local(nx * half.x, ny * half.y, nearClipPlane);
    return Ray(pos + rot * local, rot * Vector3(0, 0, 1));
  }
  const Vector3 dir(nx * half.x, ny * half.y, 1);
  return Ray(pos + rot * (dir * nearClipPlane), rot * dir);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(
      {Fraction(screen.x, pixelWidth()), Fraction(screen.y, pixelHeight()), screen.z});
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  // No finger can touch outside the screen: such a point (or one that is no number) gives a
  // ray with no direction, which every ray cast misses.
  // (A camera without a screen size yet maps every finite point to the screen's middle.)
  const auto on = [](float v, int size) {
    return size > 0 ? v >= 0 && v <= static_cast<float>(size) : std::isfinite(v);
  };
  if (!on(screen.x, pixelWidth()) || !on(screen.y, pixelHeight())) {
    return Ray(transform().position(), Vector3(0, 0, 0));
  }
  return ViewportPointToRay(
      {Fraction(screen.x, pixelWidth()), Fraction(screen.y, pixelHeight()), 0});
}

}  // namespace engine
