#pragma once
// The camera blending and switching demonstrations: named operations with fixed poses,
// durations and blend modes, five keyboard bindings, a three-shot cinematic, and a cutscene
// entry that stores the camera's pose as JSON under "SavedCameraState".

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Event.h"
#include "input/manipulation/cameras/CameraManager.h"
#include "input/manipulation/cameras/CameraTransition.h"

namespace CoreModules::InputManagerSystem::Examples {

class CameraTransitionExample : public engine::Component {
 public:
  using CameraTransition = CameraControllers::CameraTransition;
  using CameraState = CameraTransition::CameraState;
  using BlendMode = CameraTransition::BlendMode;

  engine::Handle<CameraTransition> _cameraTransition;
  engine::Handle<CameraControllers::CameraManager> _cameraManager;
  engine::Handle<engine::Camera> _orbitCamera, _fpsCamera, _mapCamera;
  float _transitionDuration = 1.5f;
  BlendMode _blendMode = BlendMode::EaseInOut;

  void Example_TransitionToPosition();
  void Example_TransitionToRotation();
  void Example_ZoomEffect();
  void Example_CaptureRestoreState();
  void Example_CustomState();
  void Example_SwitchToOrbit();
  void Example_SwitchToFPS();
  void Example_SwitchToMap();
  void Example_SetupCameraManager();
  void Example_ManagerSwitchToOrbit();
  void Example_ManagerSwitchToFPS();
  void Example_ToggleCameras();
  void Example_SwitchToHighestPriority();
  void Example_CustomCurves();
  void Example_CinematicSequence();
  void Example_InterruptTransition();
  void Example_DeathCamera();
  void Example_AimDownSights();
  void Example_ReleaseAim();
  void Example_CutsceneEntry();

  // A pose from a position, Euler angles in degrees and a field of view.
  static CameraState Pose(const engine::Vector3& position, const engine::Vector3& euler, float fieldOfView);
  // One compact JSON object, members in order: Position, Rotation, FieldOfView,
  // IsOrthographic, OrthographicSize.
  static std::string ToJson(const CameraState& state);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  // The transition, or null after saying once that it is missing.
  CameraTransition* Transition();
  void SwitchTo(const engine::Handle<engine::Camera>& camera);
  engine::Routine Cinematic();

  bool _reportedMissing = false;
  engine::Fresh<std::vector<engine::Subscription>> _subscriptions;
};

}  // namespace CoreModules::InputManagerSystem::Examples
