// The camera the renderer draws through: where it is, where it looks, and the matrices for GL.
//
// The engine's world is left-handed: +x right, +y up, +z forward, and a camera looks along its
// own +z. GL's eye space is right-handed and looks along -z. So the view matrix is the inverse
// of the camera's placement followed by a flip of z (scale 1, 1, -1): a point in front of the
// camera lands at negative eye z, as glm's perspective expects. The engine's Camera component
// hands out its matrices in that form already. The flip mirrors the picture's winding as well:
// faces that wind counter-clockwise seen from outside in engine space reach the screen
// clockwise, so the renderer culls with glFrontFace(GL_CW).
//
// The scene's main camera (the enabled one tagged "MainCamera") is used when there is one;
// without it the park camera's resting place stands in, so a scene under construction still
// shows its ground and water.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace app {

struct ViewCamera {
  engine::Vector3 position{0, 0, 0};
  engine::Quaternion rotation{1, 0, 0, 0};
  engine::Matrix4 view{1};
  engine::Matrix4 projection{1};
  bool fromScene = false;

  // The park camera's resting place: the pivot in the middle of its panning range, at the
  // pivot's height, looking down on the park.
  static ViewCamera DefaultPark(float aspect);
  // The scene's main camera if it has one, else DefaultPark. The camera's aspect follows the
  // scene's screen size, so set that first.
  static ViewCamera FromScene(const engine::Scene& scene, float aspect);
  // A camera placed at `position` with `rotation` (engine conventions), in perspective.
  static ViewCamera Perspective(const engine::Vector3& position, const engine::Quaternion& rotation,
                                float fieldOfView, float aspect, float nearClip, float farClip);

  engine::Vector3 forward() const { return rotation * engine::Vector3(0, 0, 1); }
  engine::Vector3 right() const { return rotation * engine::Vector3(1, 0, 0); }
  engine::Vector3 up() const { return rotation * engine::Vector3(0, 1, 0); }
  engine::Matrix4 viewProjection() const { return projection * view; }

  // Pixel position of a world point on a screen of this size (origin bottom left); false when
  // the point is behind the camera.
  bool WorldToScreen(const engine::Vector3& world, engine::Vector2 screenSize,
                     engine::Vector2& out) const;
};

}  // namespace app
