#pragma once
// A camera utility of the base kit: the horizontal field of view of the camera it works
// with, and points moved towards that camera.

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace Gameplay::Camera {

class CameraHelper : public engine::Component {
 public:
  // The camera to work with; when empty, a camera on the same object, else the scene's
  // main camera (remembered once found).
  engine::Handle<engine::Camera> mainCamera;

  // Degrees; 0 without a camera. The camera framing's own value when the camera's object
  // has one.
  float GetHorizontalFOV();
  // The point moved towards the camera by `distance`, clamped to 0 .. its distance from
  // the camera; the point itself without a camera or within 0.0001 of it.
  engine::Vector3 GetPointFromPointToCamera(const engine::Vector3& point, float distance);

 private:
  engine::Camera* ResolveCamera();
};

}  // namespace Gameplay::Camera
