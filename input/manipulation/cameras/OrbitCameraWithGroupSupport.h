#pragma once
// An orbit camera that, while it uses a target group, sets its distance each frame so the
// group's bounding sphere fills a share of the camera's field of view. The pivot stays the
// orbit camera's target.

#include "engine/core/Handle.h"
#include "input/manipulation/cameras/CameraTargetGroup.h"
#include "input/manipulation/cameras/OrbitCamera.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

class OrbitCameraWithGroupSupport : public OrbitCamera {
 public:
  engine::Handle<CameraTargetGroup> _targetGroup;
  bool _useTargetGroup = true;
  float _groupFOVMultiplier = 0.8f;
  float _minGroupDistance = 5.0f;
  float _maxGroupDistance = 50.0f;
  float _distanceAdjustSmoothTime = 0.5f;

  void SetTargetGroup(CameraTargetGroup* targetGroup);
  void SetUseTargetGroup(bool useGroup);
  bool UsesTargetGroup() const { return _useTargetGroup; }
  float CurrentGroupDistance() const { return _currentGroupDistance; }

 protected:
  std::string_view ClassTag() const override { return "OrbitCameraWithGroupSupport"; }
  void OnLateUpdate() override;

 private:
  void AdjustDistanceForGroup();

  float _currentGroupDistance = 0.0f;
  float _distanceVelocity = 0.0f;  // the framing's own, apart from the orbit's
};

}  // namespace CoreModules::InputManagerSystem::CameraControllers
