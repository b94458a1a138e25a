#pragma once
// Scales and moves a backdrop of sprite layers so that it covers the camera's view on its
// plane, including the widest field-of-view kick the camera rig allows, staying as near
// its authored placement as it can. Every fit starts from the authored pose.

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/render/SpriteRenderer.h"

namespace Quorvel::Feel {

class CameraRig;

class BackdropFitter final : public engine::Component {
 public:
  // Empty: the main camera.
  engine::Handle<engine::Camera> targetCamera;
  // Empty: every sprite renderer below the object, inactive ones included.
  std::vector<engine::Handle<engine::SpriteRenderer>> layers;
  // Margin on the needed scale, for the gap between a sprite's rectangle and its art.
  float padding = 1.04f;
  engine::Vector3 authoredPosition;
  engine::Vector3 authoredScale = engine::Vector3::one();
  bool authoredCaptured = false;

  int ExecutionOrder() const override { return -50; }

  // The tool entry "Capture Authored Pose": after the art was moved.
  void CaptureAuthoredPose();
  // Measures when needed and fits now.
  void Fit();

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  void Measure();
  bool CameraChanged(const engine::Camera& camera) const;
  float CoverScale(const engine::Camera& camera) const;
  CameraRig* Rig(engine::Camera& camera);

  engine::Bounds _authoredBounds;
  bool _measured = false;
  // Measured once per authored pose, so a missing layer warns once.
  bool _measureTried = false;
  engine::Handle<CameraRig> _framing;
  bool _framingResolved = false;
  float _lastAspect = -1.0f;
  float _lastFov = -1.0f;
  float _lastMaxFov = -1.0f;
  engine::Vector3 _lastCameraPosition;
  engine::Quaternion _lastCameraRotation;
};

}  // namespace Quorvel::Feel
