// Fits the park's camera to a landscape window. The game is laid out for a portrait phone: the
// upgrade bar along the bottom covers only a sixth of a tall screen, and the camera's own
// field of view shows the park with the street just above the bar. A wide window gives the
// same bar a third of its height, and the street would sit under it. So on a screen wider than
// tall the camera keeps the top of its view where it is, puts a chosen line of the view (the
// street's near kerb, some degrees below the axis) right on the bar's top edge, and lets the
// rest of its picture run on under the bar: a taller view, shifted off the axis. On a portrait
// screen the camera keeps its own field of view and a centred view.
//
// How the scene wires it: on the camera's object, `cover` is the bar along the bottom of the
// screen (a RectTransform of an overlay canvas, whose corners are screen pixels).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class LandscapeCameraFit : public engine::Component {
 public:
  engine::RectTransform* cover = nullptr;
  // The line of the view that should show just above the cover, in degrees below the axis.
  float edgeBelowAxis = 20.5f;

  void Start() override;
  void LateUpdate() override;

  // Fits the camera to the screen as it is now.
  void Fit();

 private:
  engine::Camera* camera_ = nullptr;
  // The camera's own field of view, and what this component last set in its place.
  float ownFieldOfView_ = 0;
  float setFieldOfView_ = 0;
};
