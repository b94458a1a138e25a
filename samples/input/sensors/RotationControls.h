/*
 * Declares four components that each hold a handle to a RotateAxisInput and do without it if it is
 * absent. Public fields are the settings, while private ones carry state between events and
 * frames. The first three react to rotation events through subscriptions held as members, so these
 * last until OnDestroy resets them. The wheel and the view also work in OnUpdate, one to spring
 * back and the other to measure speed.
 */
#pragma once
// More samples on the one-axis rotation component: a steering wheel that springs back, a
// volume knob over a 270-degree range, an object turned (and swung about a centre) in 3D,
// and a view that polls the component each frame.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/manipulation/pointer/RotateAxisInput.h"

namespace CoreModules::InputManagerSystem::Examples {

using Pointer::RotateAxisInput;

// Handlers write the steer while the user turns the wheel, and OnUpdate takes over after release;
// _isInputActive decides which of the two owns the value.
class SteeringWheelController : public engine::Component {
 public:
  engine::Handle<RotateAxisInput> _rotateInput;
  engine::Handle<engine::Transform> _wheelTransform;
  // In degrees to either side of centre. SetSensitivity keeps it within 30 to 180.
  float _maxWheelAngle = 90.0f;
  engine::Handle<engine::Object> _vehicleController;
  // The share of the remaining steer removed per second, applied frame by frame, so a higher value
  // centres faster.
  float _returnSpeed = 5.0f;
  // In degrees, measured on the wheel angle and not on the steer fraction.
  float _deadZone = 5.0f;
  engine::Handle<engine::ParticleSystem> _driftParticles;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _steeringSound;
  engine::Handle<engine::UiImage> _steerIndicator;
  engine::Handle<engine::UiText> _angleText;

  float SteerInput() const { return _currentSteerInput; }
  bool IsSteering() const { return _isInputActive; }
  // Computed from the steer, so it follows the spring and is 0 inside the dead zone.
  float CurrentAngle() const { return _currentSteerInput * _maxWheelAngle; }

  void ResetSteering();
  void SetSensitivity(float maxAngle);
  void SetInputEnabled(bool enabled);
  void HandleSteeringStarted();
  void HandleSteering(float angle);
  void HandleSteeringEnded(float angle);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void UpdateDrift(float steer);
  void SetWheelAngle(float degrees);
  // From -1 to 1 as a share of _maxWheelAngle; its sign is the sign of the angle.
  float _currentSteerInput = 0.0f;
  bool _isInputActive = false;
  engine::Subscription _started, _rotating, _ended;
};

// Angle and volume are two views of one value: events go from angle to volume, and
// SetVolumeDirectly goes from volume back to angle.
class VolumeKnobController : public engine::Component {
 public:
  engine::Handle<RotateAxisInput> _rotateInput;
  engine::Handle<engine::Transform> _knobTransform;
  // The two ends in degrees, matched in order with _minVolume and _maxVolume, so 0° is the middle
  // of the volume range.
  float _minVisualAngle = -135.0f, _maxVisualAngle = 135.0f;
  float _minVolume = 0.0f, _maxVolume = 1.0f;
  bool _useSnapSteps = true;
  // Steps across the span 0 to 1: 10 gives stops 0.1 apart. IncreaseVolume and DecreaseVolume use
  // it even with snapping off.
  int _numberOfSteps = 10;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _clickSound, _limitSound;
  engine::Handle<engine::UiText> _volumeText;
  engine::Handle<engine::UiImage> _fillImage;

  float CurrentVolume() const { return _currentVolume; }
  int VolumePercentage() const;

  void SetVolumeDirectly(float volume);
  void IncreaseVolume();
  void DecreaseVolume();
  void ToggleMute();
  void SetVolume(float volume);
  void HandleRotation(float angle);
  void HandleRotationEnded(float angle);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  // Callers divide by this, so 0 or a negative setting counts as a single step.
  int Steps() const { return _numberOfSteps < 1 ? 1 : _numberOfSteps; }
  void Apply(float volume);
  float _currentVolume = 0.5f;
  // The snapped angle of the last click. Its start of 0 matches the default volume of 0.5, so the
  // first event at that step is silent.
  float _lastSnapAngle = 0.0f;
  engine::Subscription _rotating, _ended;
};

// Passes its axis and speed to the input, then moves the target on a circle about _rotationCenter
// from the angle events.
class ObjectRotator3D : public engine::Component {
 public:
  engine::Handle<RotateAxisInput> _rotateInput;
  engine::Handle<engine::Transform> _targetObject;
  // When off, events update only the angle text and the target is not moved.
  bool _rotateAroundCenter = true;
  // Subtracted from the target's position(), so it must be given in the same space.
  engine::Vector3 _rotationCenter;
  RotateAxisInput::RotationAxis _primaryAxis = RotateAxisInput::RotationAxis::Y;
  float _rotationSpeed = 0.5f;
  // Decides whether the particles stop at release or half a second later.
  bool _allowInertia = true;
  engine::Handle<engine::Object> _highlightEffect;
  engine::Handle<engine::ParticleSystem> _rotationParticles;
  engine::Handle<engine::UiText> _angleDisplay;
  engine::Handle<engine::UiImage> _rotationIndicator;

  bool IsRotating() const { return _isRotating; }
  float CurrentAngle() const;

  void ResetRotation();
  void ChangeAxis(RotateAxisInput::RotationAxis axis);
  void ToggleInertia(bool enable) { _allowInertia = enable; }
  void SetRotationSpeed(float speed);
  void HandleRotationStarted();
  void HandleRotating(float angle);
  void HandleRotationEnded(float angle);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  // Read by the delayed particle stop, so it has to be set before a new turn starts the particles.
  bool _isRotating = false;
  // Taken once in OnStart; moving the target later does not change where ResetRotation puts it.
  engine::Vector3 _initialPosition;
  float _swungAngle = 0.0f;  // the angle the swing has applied so far
  engine::Subscription _started, _rotating, _ended;
};

// Reads the angle in OnUpdate and derives the velocity from the change since the previous frame.
class RotationVisualizer : public engine::Component {
 public:
  engine::Handle<RotateAxisInput> _rotateInput;
  engine::Handle<engine::UiText> _angleText, _velocityText, _statusText, _debugText;
  engine::Handle<engine::LineRenderer> _rotationLine;
  engine::Handle<engine::Transform> _arrowTransform;
  engine::Handle<engine::ParticleSystem> _rotationParticles;
  // Gates the building of the debug text; ToggleDebug also shows or hides the object that carries
  // it.
  bool _showDebugInfo = true;
  bool _logEvents = false;
  engine::Color _clockwiseColor{0, 1, 0, 1};
  engine::Color _counterClockwiseColor{1, 0, 0, 1};

  float AngularVelocity() const { return _angularVelocity; }
  void ToggleDebug(bool show);
  void ToggleEventLogging(bool enable) { _logEvents = enable; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  float _previousAngle = 0.0f;
  // In degrees per second; positive means the angle grew, which the view labels counter-clockwise.
  float _angularVelocity = 0.0f;
  engine::Subscription _started, _rotating, _ended;
};

}  // namespace CoreModules::InputManagerSystem::Examples
