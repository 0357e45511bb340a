// A camera: what the player sees and how screen points map into the world and back.
//
// The camera sits at its transform's position and looks along the transform's forward (+z),
// with +y up and +x to the right (the engine's axes). Screen points are pixels with the origin
// at the bottom left of the screen; the screen's size is the scene's InputState (Screen::width
// and Screen::height), so the aspect follows the window. A screen point's z is a depth: the
// distance in front of the camera, along its forward.
//
// For the renderer: projectionMatrix() and worldToCameraMatrix() are OpenGL matrices, ready
// for glUniformMatrix4fv (column-major, as glm keeps them). worldToCameraMatrix() maps the
// world into OpenGL eye space, which looks down -z, so it flips z relative to the engine's
// +z-forward camera; projectionMatrix() is the usual OpenGL one (clip depth -1..1). The z flip
// is a mirror, so it reverses the winding of triangles as seen on screen: choose glFrontFace
// for the meshes accordingly. Scale on the camera's transform is ignored.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, in degrees, strictly between 0 and 180
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // orthographic: half the height of the view, world units
  // Moves the view off the camera's axis, in fractions of the view's width and height: with
  // y = 0.25 the camera sees a quarter view more above the axis and a quarter less below, and
  // the axis lands a quarter of the screen lower. The picture, the screen and viewport
  // conversions and the ray casts all follow it. (0, 0) is the usual centred view.
  Vector2 lensShift{0, 0};

  // The camera tagged "MainCamera" that was enabled first among those enabled on active
  // objects of the current scene, or nullptr. Throws std::logic_error when no scene runs.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // width over height; 1 while the screen has no size

  Matrix4 projectionMatrix() const;
  Matrix4 worldToCameraMatrix() const;
  Matrix4 cameraToWorldMatrix() const;

  // Screen: pixels from the bottom left, z the depth in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // From the near plane through the screen point (its z is ignored). A point off the screen
  // gives a ray with no direction, which hits nothing.
  Ray ScreenPointToRay(const Vector3& screen) const;
  // Viewport: 0..1 across the screen from the bottom left, z the depth.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  // Keeps the scene's list of cameras for main(); sealed, as for the colliders.
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 private:
  // Throws with a message that names the camera and the setting to fix.
  void Validate() const;
  // Half the view's width and height at depth 1 (perspective) or in world units (orthographic).
  Vector2 HalfView() const;
};

}  // namespace engine
