// The park camera's view on a landscape window: as tall as it takes to keep the street above
// the upgrade bar, shifted off the axis.
#include "game/presentation/LandscapeCameraFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Camera.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kDeg2Rad = engine::math::kDeg2Rad;
// A cover taller than this share of the screen is not a bar along its bottom.
constexpr float kMostCovered = 0.6f;
}  // namespace

void LandscapeCameraFit::Start() {
  camera_ = GetComponent<engine::Camera>();
  if (camera_) ownFieldOfView_ = camera_->fieldOfView;
  Fit();
}

void LandscapeCameraFit::LateUpdate() {
  Fit();
}

void LandscapeCameraFit::Fit() {
  if (!camera_) return;
  // Someone else set the field of view since (a phone's own fit): that is the camera's own now.
  if (camera_->fieldOfView != setFieldOfView_) ownFieldOfView_ = camera_->fieldOfView;
  float covered = 0;
  const int height = camera_->pixelHeight();
  if (cover && height > 0 && cover->gameObject().activeInHierarchy()) {
    engine::Vector3 corners[4];
    cover->GetWorldCorners(corners);
    covered = std::clamp(std::max(corners[1].y, corners[2].y) / static_cast<float>(height), 0.0f,
                         kMostCovered);
  }
  if (camera_->aspect() <= 1 || covered <= 0 || camera_->orthographic) {
    camera_->fieldOfView = setFieldOfView_ = ownFieldOfView_;
    camera_->lensShift = {0, 0};
    return;
  }
  // In tangents of the angle from the axis: the top edge stays at half the own field of view
  // above it, the chosen line lands on the cover's edge, and the screen below the edge carries
  // on at the same scale.
  const float top = std::tan(ownFieldOfView_ * 0.5f * kDeg2Rad);
  const float edge = std::tan(edgeBelowAxis * kDeg2Rad);
  const float whole = (top + edge) / (1 - covered);
  const float bottom = edge + covered * whole;
  camera_->fieldOfView = setFieldOfView_ = 2 * std::atan(whole * 0.5f) / kDeg2Rad;
  camera_->lensShift = {0, (top - bottom) * 0.5f / whole};
}
