/*
 * Pairs an abstract set of read-only thresholds with the one concrete class that stores them in
 * public fields. The getters return those fields directly, without caching or clamping, so an edit
 * shows on the next read even before OnValidate has run. Some interface getters are second names
 * for the same field, so changing one value can move two answers. The initial values already
 * satisfy both OnValidate and Validate.
 */
#pragma once
// The settings asset of a scene's input manager: world-position, multi-touch and debug
// switches, and the fallback thresholds that recognition reads when no runtime
// configuration exists. Shared by reference; the scene assigns one or the manager makes a
// default instance. Edit the public fields, then call OnValidate to clamp them as the
// asset editor would.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"
#include "input/core/InputFilters.h"
#include "input/core/InputTypes.h"

namespace CoreModules::InputManagerSystem {

// What a reader of thresholds may rely on without knowing where they are stored. Every function
// except the destructor is pure, so adding one here obliges each implementation to supply it.
class iInputConfiguration {
 public:
  // Lets an owner destroy an implementation through a pointer to this interface.
  virtual ~iInputConfiguration() = default;
  virtual float TapMaxDuration() const = 0;
  virtual float TapMaxDistance() const = 0;
  virtual float MultiTapInterval() const = 0;
  virtual float DragThreshold() const = 0;
  virtual bool SmoothDragDelta() const = 0;
  virtual float DragSmoothingFactor() const = 0;
  virtual float SwipeMinDistance() const = 0;
  virtual float SwipeMaxDuration() const = 0;
  virtual float SwipeMinVelocity() const = 0;
  virtual float SwipeDirectionalAngle() const = 0;
  virtual float HoldMinDuration() const = 0;
  virtual float HoldMaxMovement() const = 0;
  virtual float PinchMinDistanceChange() const = 0;
  virtual float PinchThreshold() const = 0;
  virtual float RotateMinAngle() const = 0;
  virtual float RotateThreshold() const = 0;
  virtual bool EnableLogging() const = 0;
  virtual bool EnableDebugVisualization() const = 0;
  virtual FilteringPreset DefaultFilteringPreset() const = 0;
  virtual InputMode DefaultInputMode() const = 0;
  // Returns false with a reason in errorMessage when a value is unusable. The implementation in
  // this class stops at the first broken rule, so one call reports one problem.
  virtual bool Validate(std::string& errorMessage) const = 0;
};

// Holds plain values with no change notification. As the object is shared by reference, an edit
// reaches every holder at once.
class InputManagerSettings final : public iInputConfiguration {
 public:
  // These initializers are the single source of defaults: CreateDefault and ResetToDefault both
  // construct a new object from them. Keep each inside the range that OnValidate enforces, or the
  // first validation will alter the default.
  InputMode _defaultInputMode = InputMode::TwoD;
  bool _enableMultiTouch = true;
  // Starts as a default-constructed handle, so ResetToDefault also drops an assigned camera.
  engine::Handle<engine::Camera> _inputCamera;
  std::uint32_t _raycastLayerMask = engine::Layers::Everything;
  float _raycastDistance = 1000.0f;
  bool _usePhysics2D = false;
  float _tapMaxDuration = 0.3f;
  float _tapMaxDistance = 30.0f;
  float _multiTapInterval = 0.3f;
  float _dragThreshold = 10.0f;
  // The switch and its time are separate, so turning smoothing off keeps the chosen time. Drag
  // smoothing starts off, whereas pinch and rotation smoothing start on.
  bool _smoothDragDelta = false;
  float _dragSmoothTime = 0.1f;
  float _swipeMinDistance = 100.0f;
  float _swipeMaxDuration = 1.0f;
  float _swipeMinVelocity = 300.0f;
  float _swipeDirectionTolerance = 30.0f;
  float _holdMinDuration = 0.5f;
  float _holdMaxDistance = 20.0f;
  // Zero is a legal value here and survives OnValidate, unlike the minimum duration, which is
  // raised to at least 0.3.
  float _holdMaxDuration = 0.0f;
  float _pinchThreshold = 10.0f;
  bool _smoothPinchScale = true;
  float _pinchSmoothTime = 0.1f;
  float _rotateThreshold = 5.0f;
  bool _smoothRotation = true;
  float _rotateSmoothTime = 0.1f;
  bool _showDebugLog = false;
  bool _drawDebugGizmos = false;
  engine::Color _debugGizmosColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

  // Each call makes a new, independent instance, so editing one default does not affect another.
  static std::shared_ptr<InputManagerSettings> CreateDefault();
  void ResetToDefault();
  // What the asset editor does after an edit: clamps the ranged fields.
  void OnValidate();

  InputMode DefaultInputMode() const override { return _defaultInputMode; }
  // Getters without override, like this one, are absent from the interface; callers need the
  // concrete type to reach them.
  bool EnableMultiTouch() const { return _enableMultiTouch; }
  engine::Handle<engine::Camera> InputCamera() const { return _inputCamera; }
  std::uint32_t RaycastLayerMask() const { return _raycastLayerMask; }
  float RaycastDistance() const { return _raycastDistance; }
  bool UsePhysics2D() const { return _usePhysics2D; }
  float TapMaxDuration() const override { return _tapMaxDuration; }
  float TapMaxDistance() const override { return _tapMaxDistance; }
  float MultiTapInterval() const override { return _multiTapInterval; }
  float DragThreshold() const override { return _dragThreshold; }
  bool SmoothDragDelta() const override { return _smoothDragDelta; }
  float DragSmoothTime() const { return _dragSmoothTime; }
  float SwipeMinDistance() const override { return _swipeMinDistance; }
  float SwipeMaxDuration() const override { return _swipeMaxDuration; }
  float SwipeMinVelocity() const override { return _swipeMinVelocity; }
  float SwipeDirectionTolerance() const { return _swipeDirectionTolerance; }
  float HoldMinDuration() const override { return _holdMinDuration; }
  float HoldMaxDistance() const { return _holdMaxDistance; }
  float HoldMaxDuration() const { return _holdMaxDuration; }
  float PinchThreshold() const override { return _pinchThreshold; }
  bool SmoothPinchScale() const { return _smoothPinchScale; }
  float PinchSmoothTime() const { return _pinchSmoothTime; }
  float RotateThreshold() const override { return _rotateThreshold; }
  bool SmoothRotation() const { return _smoothRotation; }
  float RotateSmoothTime() const { return _rotateSmoothTime; }
  bool ShowDebugLog() const { return _showDebugLog; }
  bool DrawDebugGizmos() const { return _drawDebugGizmos; }
  engine::Color DebugGizmosColor() const { return _debugGizmosColor; }

  // Hands out the stored smoothing time unconverted: with the default field, both this and
  // DragSmoothTime answer 0.1.
  float DragSmoothingFactor() const override { return _dragSmoothTime; }
  float SwipeDirectionalAngle() const override { return _swipeDirectionTolerance; }
  float HoldMaxMovement() const override { return _holdMaxDistance; }
  // Shares its field with PinchThreshold, so the two cannot be tuned apart. RotateMinAngle and
  // RotateThreshold are tied in the same way.
  float PinchMinDistanceChange() const override { return _pinchThreshold; }
  float RotateMinAngle() const override { return _rotateThreshold; }
  bool EnableLogging() const override { return _showDebugLog; }
  bool EnableDebugVisualization() const override { return _drawDebugGizmos; }
  // The asset carries no filtering choice of its own.
  FilteringPreset DefaultFilteringPreset() const override { return FilteringPreset::None; }

  bool Validate(std::string& errorMessage) const override;
};

}  // namespace CoreModules::InputManagerSystem
