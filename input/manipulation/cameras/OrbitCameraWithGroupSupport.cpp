/*
 * Sets the orbit distance from the size of a target group, so that the group's bounding sphere
 * fits the field of view.
 */
#include "input/manipulation/cameras/OrbitCameraWithGroupSupport.h"

#include <algorithm>
#include <cmath>

namespace CoreModules::InputManagerSystem::CameraControllers {

// Null clears the group and turns the framing off.
void OrbitCameraWithGroupSupport::SetTargetGroup(CameraTargetGroup* targetGroup) {
  _targetGroup = targetGroup ? engine::HandleOf(*targetGroup) : engine::Handle<CameraTargetGroup>();
  _useTargetGroup = targetGroup != nullptr;
}

// Turning on without a group has no effect.
void OrbitCameraWithGroupSupport::SetUseTargetGroup(bool useGroup) {
  if (!useGroup) {
    _useTargetGroup = false;
  } else if (_targetGroup) {
    _useTargetGroup = true;
  }
}

void OrbitCameraWithGroupSupport::OnLateUpdate() {
  // Runs first so that the orbit step uses this frame's _targetDistance.
  AdjustDistanceForGroup();
  UpdateOrbitPosition();
}

void OrbitCameraWithGroupSupport::AdjustDistanceForGroup() {
  CameraTargetGroup* group = _targetGroup.Get();
  const engine::Camera* camera = Camera();
  // Framing needs the camera's field of view; without a camera the orbit distance stays.
  if (!_useTargetGroup || !group || !group->HasTargets() || !camera) return;
  // Half the view angle spans the radius: 60 degrees at multiplier 1 gives about 0.577, so a
  // radius of 5 asks for about 8.66.
  const float halfTan = std::tan(camera->fieldOfView * 3.14159265f / 180.0f * _groupFOVMultiplier * 0.5f);
  // Written as a negation so that NaN is rejected too.
  if (!(halfTan > 0.00001f)) return;
  const float wanted = std::clamp(group->GetBoundingSphereRadius() / halfTan, _minGroupDistance, _maxGroupDistance);
  _currentGroupDistance = SmoothDampValue(_currentGroupDistance, wanted, _distanceVelocity, _distanceAdjustSmoothTime);
  // The orbit's own limits have the last word over the group limits.
  _targetDistance = std::clamp(_currentGroupDistance, _minDistance, _maxDistance);
}

}  // namespace CoreModules::InputManagerSystem::CameraControllers
