/*
 * Both public methods resolve the camera first and answer neutrally without one, and the camera
 * found is kept in the mainCamera handle, so later calls skip the search while that handle still
 * resolves.
 */
#include "core/camera/CameraHelper.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/math/Maths.h"
#include "feel/contracts/ICameraFraming.h"

namespace Gameplay::Camera {

engine::Camera* CameraHelper::ResolveCamera() {
  if (engine::Camera* camera = mainCamera.Get()) return camera;
  engine::Camera* found = GetComponent<engine::Camera>();
  if (!found) found = engine::Camera::Main();
  if (found) mainCamera = engine::HandleOf(*found);
  return found;
}

float CameraHelper::GetHorizontalFOV() {
  engine::Camera* camera = ResolveCamera();
  if (!camera) return 0.0f;
  if (auto* framing = camera->GetComponent<Quorvel::Feel::ICameraFraming>()) return framing->BaseHorizontalFov();
  const float halfVertical = camera->fieldOfView * 0.5f * engine::Deg2Rad;
  // Aspect scales the tangent of the half angle, not the angle: 60 degrees at aspect 0.5 gives
  // about 32.2, not 30.
  return 2.0f * std::atan(std::tan(halfVertical) * camera->Aspect()) * engine::Rad2Deg;
}

engine::Vector3 CameraHelper::GetPointFromPointToCamera(const engine::Vector3& point, float distance) {
  engine::Camera* camera = ResolveCamera();
  if (!camera) return point;
  const engine::Vector3 toCamera = camera->Transform().position() - point;
  const float gap = toCamera.magnitude();
  // Keeps the division by gap below away from zero.
  if (gap <= 0.0001f) return point;
  const float step = engine::Clamp(distance, 0.0f, gap);
  return point + toCamera * (step / gap);
}

}  // namespace Gameplay::Camera
