/*
 * Gives callers a snapshot type for pose and lens, a choice of blend modes, and a component that
 * moves its camera between snapshots. Each call may name a duration and mode or leave them to the
 * configured defaults. The calls lead to one private start method and one routine, so a component
 * tracks a single active blend through its flag and handle. Events report the start, the progress
 * and how the blend ended.
 */
#pragma once
// Blends the camera of its own object from one pose to another over a duration: position,
// rotation and lens each follow a curve picked by the blend mode. The blend runs as a routine
// whose first step runs inside the starting call, so a zero duration completes there.
// Main thread only.

#include <optional>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

namespace engine {
// A declaration is enough here, since the type is only named as the return type of Blend.
class Routine;
}

namespace CoreModules::InputManagerSystem::CameraControllers {

class CameraTransition : public engine::Component {
 public:
  // A plain value with no tie to the camera it came from, so it can be stored and applied later.
  // The lens defaults are what a component without a camera reports.
  struct CameraState {
    engine::Vector3 Position;
    engine::Quaternion Rotation;
    float FieldOfView = 60.0f;
    bool IsOrthographic = false;
    float OrthographicSize = 5.0f;

    static CameraState Capture(const engine::Camera& camera, const engine::Transform& transform);
    // The camera's present projection decides which lens value is written.
    void Apply(engine::Camera& camera, engine::Transform& transform) const;
  };

  enum class BlendMode : int { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, Custom = 4 };

  // Used when a call passes a negative duration. SetDefaultDuration enforces a minimum of 0.001,
  // which a direct write bypasses.
  float _defaultDuration = 1.0f;
  BlendMode _defaultBlendMode = BlendMode::EaseInOut;
  // The three curves are consulted only in Custom mode; the other modes use fixed formulas.
  engine::Curve _positionCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
  engine::Curve _rotationCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
  engine::Curve _fovCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
  // When false, a new request during a blend is dropped, not queued.
  bool _allowInterrupt = true;
  // Read on each frame of the blend, so switching it takes effect midway.
  bool _useUnscaledTime = false;

  bool IsTransitioning() const { return _isTransitioning; }
  float DefaultDuration() const { return _defaultDuration; }
  void SetDefaultDuration(float value);

  engine::Event<>& OnTransitionStarted() { return _onStarted; }
  // Carries linear progress from 0 up to 1. A completed blend sends 1 just before the completed
  // event; an interrupted one does not.
  engine::Event<float>& OnTransitionUpdate() { return _onUpdate; }
  engine::Event<>& OnTransitionCompleted() { return _onCompleted; }
  engine::Event<>& OnTransitionInterrupted() { return _onInterrupted; }

  void TransitionTo(const CameraState& targetState, float duration = -1.0f, std::optional<BlendMode> blendMode = {});
  void TransitionFromTo(const CameraState& fromState, const CameraState& toState, float duration = -1.0f,
                        std::optional<BlendMode> blendMode = {});
  void TransitionToPosition(const engine::Vector3& targetPosition, float duration = -1.0f, std::optional<BlendMode> blendMode = {});
  void TransitionToRotation(const engine::Quaternion& targetRotation, float duration = -1.0f,
                            std::optional<BlendMode> blendMode = {});
  void TransitionFOV(float targetFOV, float duration = -1.0f, std::optional<BlendMode> blendMode = {});
  void TransitionBetweenCameras(const engine::Camera* fromCamera, const engine::Camera* toCamera, float duration = -1.0f,
                                std::optional<BlendMode> blendMode = {});
  // Stops where the blend has got to.
  void StopTransition(bool snapToEnd = false);
  void SetCustomCurves(const engine::Curve* position, const engine::Curve* rotation = nullptr, const engine::Curve* fov = nullptr);

  static engine::Curve GetPresetCurve(BlendMode mode);
  // Only Custom reads customCurve, whose result is returned unclamped and may therefore leave
  // 0..1.
  static float ApplyBlendCurve(float t, BlendMode blendMode, const engine::Curve& customCurve);
  static CameraState InterpolateStates(const CameraState& from, const CameraState& to, float positionT, float rotationT, float fovT);

 protected:
  void OnCreate() override;

 private:
  CameraState CurrentState() const;
  void StartTransition(const CameraState& fromState, const CameraState& toState, float duration, BlendMode blendMode);
  engine::Routine Blend(CameraState from, CameraState to, float duration, BlendMode mode);
  void Apply(const CameraState& state);

  // Looked up once at creation; when it yields no camera, blends still move the transform.
  engine::Handle<engine::Camera> _camera;
  // Needed to stop the routine early; cleared when the blend ends.
  engine::RoutineHandle _activeTransition;
  bool _isTransitioning = false;
  engine::Event<> _onStarted, _onCompleted, _onInterrupted;
  engine::Event<float> _onUpdate;
};

}  // namespace CoreModules::InputManagerSystem::CameraControllers
