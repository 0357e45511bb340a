// View and projection matrices in GL's conventions from a camera in the engine's.
#include "app/ViewCamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Camera.h"
#include "engine/physics/CameraRegistry.h"

namespace app {

namespace {
// The park camera pans its pivot between x -65 and 15 and z 60 and 70 at y -16.2; the middle
// of that box, tilted down onto the park in front of it, is where a player first looks.
constexpr float kParkPivotX = -25;
constexpr float kParkPivotY = -16.2f;
constexpr float kParkPivotZ = 65;
constexpr float kParkPitchDegrees = 38;
}  // namespace

ViewCamera ViewCamera::Perspective(const engine::Vector3& position,
                                   const engine::Quaternion& rotation, float fieldOfView,
                                   float aspect, float nearClip, float farClip) {
  ViewCamera c;
  c.position = position;
  c.rotation = rotation;
  engine::Matrix4 placement =
      glm::translate(engine::Matrix4(1), position) * glm::mat4_cast(rotation);
  c.view = glm::scale(engine::Matrix4(1), engine::Vector3(1, 1, -1)) * glm::inverse(placement);
  c.projection = glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
  return c;
}

ViewCamera ViewCamera::DefaultPark(float aspect) {
  return Perspective({kParkPivotX, kParkPivotY, kParkPivotZ},
                     engine::math::Euler(kParkPitchDegrees, 0, 0), 60, aspect, 0.3f, 1000);
}

ViewCamera ViewCamera::FromScene(const engine::Scene& scene, float aspect) {
  const auto* registry = scene.FindSystem<engine::CameraRegistry>();
  const engine::Camera* cam = registry ? registry->main() : nullptr;
  if (!cam) return DefaultPark(aspect);
  ViewCamera c;
  c.position = cam->transform().position();
  c.rotation = cam->transform().rotation();
  c.view = cam->worldToCameraMatrix();
  c.projection = cam->projectionMatrix();
  c.fromScene = true;
  return c;
}

bool ViewCamera::WorldToScreen(const engine::Vector3& world, engine::Vector2 screenSize,
                               engine::Vector2& out) const {
  engine::Vector4 clip = viewProjection() * engine::Vector4(world, 1);
  if (clip.w <= 1e-6f) return false;
  engine::Vector2 ndc(clip.x / clip.w, clip.y / clip.w);
  out = (ndc * 0.5f + 0.5f) * screenSize;
  return true;
}

}  // namespace app
