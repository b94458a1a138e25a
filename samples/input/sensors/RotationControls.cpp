/*
 * Turns the angle events of a RotateAxisInput into steering, listener volume and object movement,
 * and shows the state of such a component in a polled view. OnStart resolves the input and
 * subscribes, and OnDestroy drops the subscriptions, whose handlers capture this. The wheel stores
 * a steer fraction and the knob a volume, and both derive angles and text from that value. When
 * the wheel springs back or SetVolumeDirectly changes the volume, the matching angle is written to
 * the input so the two agree. The rotator remembers the last angle it used, because events carry
 * totals while a swing needs changes.
 */
#include "samples/input/sensors/RotationControls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/EnumNames.h"
#include "engine/format/Format.h"
#include "engine/math/Maths.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/sensors/SensorCommon.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {

using SensorCommon::SetText;

engine::Quaternion AboutZ(float degrees) { return engine::Quaternion::Euler(0.0f, 0.0f, degrees); }

// Maps the axis to the unit vector the swing turns about. Y is the default case, so a value
// outside the enum gives Y too.
engine::Vector3 AxisDirection(RotateAxisInput::RotationAxis axis) {
  switch (axis) {
    case RotateAxisInput::RotationAxis::X: return {1, 0, 0};
    case RotateAxisInput::RotationAxis::Z: return {0, 0, 1};
    default: return {0, 1, 0};
  }
}

// Callers run this on repeated events and frames, so a system that is already playing is left
// alone and not started again. Null is accepted.
void PlayIfStopped(engine::ParticleSystem* p) {
  if (p && !p->IsPlaying()) Samples::PlayParticles(engine::HandleOf(*p));
}

void StopIfPlaying(engine::ParticleSystem* p) {
  if (p && p->IsPlaying()) Samples::StopParticles(engine::HandleOf(*p));
}

// Angles from the volume range back to the knob: 0 when the range is empty.
float Fraction(float value, float from, float to) {
  // For -8 in the range -135 to 135 this is 127 / 270 = 0.47. A reversed range works too, since
  // both differences change sign: 3 between 4 and 0 gives -1 / -4 = 0.25.
  return to == from ? 0.0f : std::clamp((value - from) / (to - from), 0.0f, 1.0f);
}

}  // namespace

// ---- steering wheel

void SteeringWheelController::OnStart() {
  RotateAxisInput* input = _rotateInput.Get();
  if (!input) {
    ::InputManagerSystemLog::Error("[SteeringWheelController] RotateAxisInput not assigned!", this);
    return;
  }
  _started = input->OnRotationStarted().Listen([this] { HandleSteeringStarted(); });
  _rotating = input->OnRotating().Listen([this](float a) { HandleSteering(a); });
  _ended = input->OnRotationEnded().Listen([this](float a) { HandleSteeringEnded(a); });
}

void SteeringWheelController::OnDestroy() {
  _started.Reset();
  _rotating.Reset();
  _ended.Reset();
}

void SteeringWheelController::HandleSteeringStarted() {
  _isInputActive = true;
  engine::AudioSource* source = _audioSource.Get();
  // Without a source or a clip the wheel still steers, just silently.
  if (source && _steeringSound) {
    source->SetClip(_steeringSound);
    source->SetLoop(true);
    source->Play();
  }
}

// Stores the steer as a fraction of the maximum angle, from -1 to 1, then drives the drift, the
// wheel and the sound from it. OnUpdate leaves that fraction alone while the input is active.
void SteeringWheelController::HandleSteering(float angle) {
  // The floor keeps the division below away from zero, and keeps the lower bound of the clamp
  // under the upper one when _maxWheelAngle is 0 or negative.
  const float max = std::max(_maxWheelAngle, 1e-3f);
  float c = std::clamp(angle, -max, max);
  // Angles inside the dead zone count as centred; those outside are not rescaled. With the
  // defaults 4° gives 0, and 45° gives 45 / 90 = 0.5.
  if (std::fabs(c) < _deadZone) c = 0.0f;
  _currentSteerInput = c / max;
  UpdateDrift(_currentSteerInput);
  SetWheelAngle(c);
  engine::AudioSource* source = _audioSource.Get();
  if (source && source->IsPlaying()) {
    const float i = std::clamp(std::fabs(_currentSteerInput), 0.0f, 1.0f);
    // Pitch runs from 0.8 to 1.2 and volume from 0.3 to 0.7, so half steer in either direction
    // plays at pitch 1.0 and volume 0.5.
    source->SetPitch(0.8f + 0.4f * i);
    source->SetVolume(0.3f + 0.4f * i);
  }
}

// The steer value stays as it was: clearing the flag is what lets OnUpdate spring the wheel back
// from the point of release.
void SteeringWheelController::HandleSteeringEnded(float) {
  _isInputActive = false;
  if (engine::AudioSource* source = _audioSource.Get(); source && source->IsPlaying()) source->Stop();
}

void SteeringWheelController::UpdateDrift(float steer) {
  engine::ParticleSystem* p = _driftParticles.Get();
  // The limit is a fraction of the maximum, so with 90° the drift shows beyond 63° to either side.
  // Exactly 0.7 does not count.
  if (std::fabs(steer) > 0.7f) {
    PlayIfStopped(p);
  } else {
    StopIfPlaying(p);
  }
}

void SteeringWheelController::SetWheelAngle(float degrees) {
  if (engine::Transform* wheel = _wheelTransform.Get()) wheel->SetLocalRotation(AboutZ(degrees));
}

void SteeringWheelController::OnUpdate() {
  // The spring runs only after release and stops once the steer is close enough to 0, so a centred
  // wheel is not written to every frame.
  if (!_isInputActive && !engine::Approximately(_currentSteerInput, 0.0f)) {
    // Each frame removes a share of the remaining steer. With speed 5 and a 0.02 s frame k is 0.1,
    // so 0.5 becomes 0.45. The cap at 1 stops a long frame from carrying the wheel past centre.
    const float k = std::min(1.0f, engine::Time::DeltaTime() * _returnSpeed);
    _currentSteerInput += (0.0f - _currentSteerInput) * k;
    UpdateDrift(_currentSteerInput);
    SetWheelAngle(_currentSteerInput * _maxWheelAngle);
    // Keeps the angle held by the component in step with the wheel while it springs back.
    if (RotateAxisInput* input = _rotateInput.Get()) input->SetAngle(_currentSteerInput * _maxWheelAngle);
  }
  if (engine::UiImage* indicator = _steerIndicator.Get()) {
    // The indicator turns against the sign of the steer, up to 45°, and its colour blends from
    // green at centre to red at full steer. A steer of 0.5 gives -22.5° and an even mix.
    indicator->Transform().SetLocalRotation(AboutZ(_currentSteerInput * -45.0f));
    const float t = std::min(1.0f, std::fabs(_currentSteerInput));
    indicator->color = engine::Color(t, 1.0f - t, 0.0f, 1.0f);
  }
  SetText(_angleText, engine::Format("{0:F1}°", _currentSteerInput * _maxWheelAngle));
}

// Centres at once, without the spring: with the steer at 0, OnUpdate has nothing left to return.
void SteeringWheelController::ResetSteering() {
  _currentSteerInput = 0.0f;
  _isInputActive = false;
  if (RotateAxisInput* input = _rotateInput.Get()) input->ResetAngle();
  if (engine::Transform* wheel = _wheelTransform.Get()) wheel->SetLocalRotation(engine::Quaternion::identity());
}

// The steer is stored as a fraction, so a new maximum changes the degrees it stands for: 0.5 is
// 45° at 90 and 90° at 180.
void SteeringWheelController::SetSensitivity(float maxAngle) { _maxWheelAngle = std::clamp(maxAngle, 30.0f, 180.0f); }

void SteeringWheelController::SetInputEnabled(bool enabled) {
  if (RotateAxisInput* input = _rotateInput.Get()) input->SetEnabled(enabled);
  // Switching the input off also clears the active flag, so the wheel is not left held at its last
  // angle.
  if (!enabled) ResetSteering();
}

// ---- volume knob

int VolumeKnobController::VolumePercentage() const { return engine::RoundToInt(_currentVolume * 100.0f); }

void VolumeKnobController::OnStart() {
  RotateAxisInput* input = _rotateInput.Get();
  if (!input) {
    ::InputManagerSystemLog::Error("[VolumeKnobController] RotateAxisInput not assigned!", this);
    return;
  }
  // Brings the listener, the text and the fill into line with the starting volume before the first
  // rotation event.
  Apply(_currentVolume);
  _rotating = input->OnRotating().Listen([this](float a) { HandleRotation(a); });
  _ended = input->OnRotationEnded().Listen([this](float a) { HandleRotationEnded(a); });
}

void VolumeKnobController::OnDestroy() {
  _rotating.Reset();
  _ended.Reset();
}

// The one place that writes _currentVolume, so the listener, text and fill change together with
// it.
void VolumeKnobController::Apply(float volume) {
  // std::clamp needs its bounds in order, so they are sorted here; a minimum above the maximum
  // still gives a valid range.
  _currentVolume = std::clamp(volume, std::min(_minVolume, _maxVolume), std::max(_minVolume, _maxVolume));
  engine::AudioListener::SetVolume(_currentVolume);
  SetText(_volumeText, engine::Format("{0}%", VolumePercentage()));
  if (engine::UiImage* fill = _fillImage.Get()) fill->fillAmount = _currentVolume;
}

// Maps the knob angle to its place in the volume range, rounds that to a step if asked, and hands
// the result to Apply.
void VolumeKnobController::HandleRotation(float angle) {
  // A NaN would pass through the clamps and end up as the stored volume.
  if (!std::isfinite(angle)) return;
  const float t = Fraction(angle, _minVisualAngle, _maxVisualAngle);
  float v = _minVolume + t * (_maxVolume - _minVolume);
  if (_useSnapSteps) {
    // Steps divide the span 0 to 1, not the span between the volume limits; Apply does the
    // limiting afterwards. With 10 steps, -8° gives 0.47, which rounds to 0.5.
    const float s = 1.0f / static_cast<float>(Steps());
    v = s * engine::Round(v / s);
    const float k = _minVisualAngle + (_maxVisualAngle - _minVisualAngle) * std::clamp(v, 0.0f, 1.0f);
    // Many events fall on the same step, so the click sounds only when the snapped angle has moved
    // by more than 1°. Going from 0.5 to 0.6 moves it from 0° to 27° and clicks; staying at 0.5 is
    // silent.
    if (std::fabs(k - _lastSnapAngle) > 1.0f) {
      Samples::PlaySound(_audioSource, _clickSound, 0.3f);
      _lastSnapAngle = k;
    }
  }
  Apply(v);
}

void VolumeKnobController::HandleRotationEnded(float angle) {
  // The limit sound plays on release at either end of the travel, not while the knob is being
  // turned.
  if (engine::Approximately(angle, _minVisualAngle) || engine::Approximately(angle, _maxVisualAngle)) {
    Samples::PlaySound(_audioSource, _limitSound, 0.5f);
  }
}

void VolumeKnobController::SetVolumeDirectly(float volume) {
  const float unit = std::clamp(volume, 0.0f, 1.0f);
  Apply(unit);
  if (RotateAxisInput* input = _rotateInput.Get()) {
    // The inverse of the mapping in HandleRotation: with the default ranges a volume of 0.75 puts
    // the knob at -135 + 270 * 0.75 = 67.5°.
    input->SetAngle(_minVisualAngle + (_maxVisualAngle - _minVisualAngle) * Fraction(unit, _minVolume, _maxVolume));
  }
}

void VolumeKnobController::IncreaseVolume() {
  // One button press is one step, 0.1 by default. Limits are left to SetVolumeDirectly, so a press
  // at the end keeps the volume there and still clicks.
  SetVolumeDirectly(_currentVolume + 1.0f / static_cast<float>(Steps()));
  Samples::PlaySound(_audioSource, _clickSound, 0.3f);
}

void VolumeKnobController::DecreaseVolume() {
  SetVolumeDirectly(_currentVolume - 1.0f / static_cast<float>(Steps()));
  Samples::PlaySound(_audioSource, _clickSound, 0.3f);
}

// Unmuting requests 0.5, whatever the volume was before muting.
void VolumeKnobController::ToggleMute() { SetVolumeDirectly(_currentVolume > 0.0f ? 0.0f : 0.5f); }

// Sets the volume but does not turn the knob; use SetVolumeDirectly when the input angle has to
// follow.
void VolumeKnobController::SetVolume(float volume) { Apply(volume); }

// ---- 3D rotator

float ObjectRotator3D::CurrentAngle() const {
  const RotateAxisInput* input = _rotateInput.Get();
  return input ? input->CurrentAngle() : 0.0f;
}

void ObjectRotator3D::OnStart() {
  // With no target assigned the component moves its own object. This comes before the position is
  // read, as that position is what ResetRotation returns to.
  if (!_targetObject) _targetObject = engine::Handle<engine::Transform>(&Transform(), Owner().GetHandle().Ref());
  _initialPosition = _targetObject.Get()->position();
  if (!_rotateInput) {
    if (auto* own = Owner().GetComponent<RotateAxisInput>()) _rotateInput = engine::HandleOf(*own);
  }
  if (RotateAxisInput* input = _rotateInput.Get()) {
    input->SetAxis(_primaryAxis);
    input->SetRotationSpeed(_rotationSpeed);
    _started = input->OnRotationStarted().Listen([this] { HandleRotationStarted(); });
    _rotating = input->OnRotating().Listen([this](float a) { HandleRotating(a); });
    _ended = input->OnRotationEnded().Listen([this](float a) { HandleRotationEnded(a); });
  }
  if (engine::Object* h = _highlightEffect.Get()) h->SetActive(false);
}

void ObjectRotator3D::OnDestroy() {
  _started.Reset();
  _rotating.Reset();
  _ended.Reset();
}

void ObjectRotator3D::HandleRotationStarted() {
  _isRotating = true;
  // The input may already hold an angle from an earlier turn. Starting from it makes the first
  // change small instead of swinging by the whole total.
  _swungAngle = CurrentAngle();
  // A stop left waiting by the previous release must not cut off the particles of this turn.
  CancelInvoke("StopParticles");
  if (engine::Object* h = _highlightEffect.Get()) h->SetActive(true);
  PlayIfStopped(_rotationParticles.Get());
  if (engine::UiImage* i = _rotationIndicator.Get()) i->color = engine::Color(0, 1, 0, 1);
}

void ObjectRotator3D::HandleRotating(float angle) {
  SetText(_angleDisplay, engine::Format("Angle: {0:F1}°", angle));
  engine::Transform* target = _targetObject.Get();
  // A non-finite angle is dropped before it can reach _swungAngle or the position, where it would
  // spoil later swings.
  if (!_rotateAroundCenter || !target || !std::isfinite(angle)) return;
  // Swing by the change since the last event: the reported angle is the running total.
  const float delta = angle - _swungAngle;
  _swungAngle = angle;
  const engine::Quaternion q = engine::Quaternion::AngleAxis(delta, AxisDirection(_primaryAxis));
  const engine::Vector3 offset = target->position() - _rotationCenter;
  // Only the position changes here: the offset from the centre is turned and keeps its length.
  target->SetPosition(_rotationCenter + q * offset);
}

void ObjectRotator3D::HandleRotationEnded(float) {
  _isRotating = false;
  if (engine::Object* h = _highlightEffect.Get()) h->SetActive(false);
  if (engine::ParticleSystem* p = _rotationParticles.Get(); p && p->IsPlaying()) {
    if (_allowInertia) {
      // The stop waits half a second and checks the flag again when it runs, in case a new turn
      // has begun.
      Invoke("StopParticles", 0.5f, [this] {
        if (!_isRotating) StopIfPlaying(_rotationParticles.Get());
      });
    } else {
      StopIfPlaying(p);
    }
  }
  if (engine::UiImage* i = _rotationIndicator.Get()) i->color = engine::Color::white();
}

void ObjectRotator3D::ResetRotation() {
  if (engine::Transform* target = _targetObject.Get()) {
    target->SetRotation(engine::Quaternion::identity());
    target->SetPosition(_initialPosition);
  }
  if (RotateAxisInput* input = _rotateInput.Get()) input->ResetAngle();
  // The input angle has been reset, so the swing must count from 0 as well.
  _swungAngle = 0.0f;
}

void ObjectRotator3D::ChangeAxis(RotateAxisInput::RotationAxis axis) {
  RotateAxisInput* input = _rotateInput.Get();
  // With no input the old axis is kept, so the swing axis does not change on its own.
  if (!input) return;
  input->SetAxis(axis);
  _primaryAxis = axis;
}

void ObjectRotator3D::SetRotationSpeed(float speed) {
  // The stored value is used in OnStart, so a speed set before the start is not lost.
  _rotationSpeed = std::max(speed, 0.1f);
  if (RotateAxisInput* input = _rotateInput.Get()) input->SetRotationSpeed(_rotationSpeed);
}

// ---- rotation view

void RotationVisualizer::OnStart() {
  if (RotateAxisInput* input = SensorCommon::FindFirstIfUnset(_rotateInput)) {
    _started = input->OnRotationStarted().Listen([] {});
    _rotating = input->OnRotating().Listen([](float) {});
    _ended = input->OnRotationEnded().Listen([](float) {});
  }
  if (engine::LineRenderer* line = _rotationLine.Get()) line->SetPositionCount(2);
}

void RotationVisualizer::OnDestroy() {
  _started.Reset();
  _rotating.Reset();
  _ended.Reset();
}

void RotationVisualizer::ToggleDebug(bool show) {
  _showDebugInfo = show;
  if (engine::UiText* t = _debugText.Get()) t->Owner().SetActive(show);
}

void RotationVisualizer::OnUpdate() {
  const RotateAxisInput* input = _rotateInput.Get();
  if (!input) return;
  const float angle = input->CurrentAngle();
  const float dt = engine::Time::DeltaTime();
  // A turn from 12° to 15° in a 0.02 s frame gives 150°/s.
  _angularVelocity = dt > 0.0f ? (angle - _previousAngle) / dt : 0.0f;  // no division by a zero frame time
  _previousAngle = angle;
  SetText(_angleText, engine::Format("Angle: {0:F1}°", angle));
  SetText(_velocityText, engine::Format("Velocity: {0:F1}°/s", _angularVelocity));
  SetText(_statusText, std::string("Status: ") + (input->IsRotating() ? "ROTATING" : "IDLE"));
  // A velocity of exactly 0 falls into the second case and takes the clockwise colour.
  const engine::Color colour = _angularVelocity > 0.0f ? _counterClockwiseColor : _clockwiseColor;
  if (engine::LineRenderer* line = _rotationLine.Get()) {
    const engine::Vector3 from = Transform().position();
    if (line->PositionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, from);
    // The line starts at this object and points up at 0°, two units long, turning with the angle.
    line->SetPosition(1, from + (AboutZ(angle) * engine::Vector3(0, 1, 0)) * 2.0f);
    line->style.startColor = line->style.endColor = colour;
  }
  if (engine::Transform* arrow = _arrowTransform.Get()) arrow->SetLocalRotation(AboutZ(angle));
  if (engine::ParticleSystem* p = _rotationParticles.Get()) {
    // Faster turning emits more, in either direction: 150°/s gives a rate of 15.
    p->emission.rateOverTime.constant = std::fabs(_angularVelocity) * 0.1f;
    if (input->IsRotating()) {
      PlayIfStopped(p);
    } else {
      StopIfPlaying(p);
    }
  }
  if (_showDebugInfo) {
    if (engine::UiText* t = _debugText.Get()) {
      const char* direction = _angularVelocity > 0.0f ? "Counter-Clockwise" : (_angularVelocity < 0.0f ? "Clockwise" : "Stopped");
      const int axis = static_cast<int>(input->Axis());
      const char* axisName = axis == 0 ? "X" : (axis == 1 ? "Y" : "Z");
      t->text = "=== ROTATION DEBUG ===\n" + engine::Format("Current Angle: {0:F2}°\n", angle) +
                engine::Format("Angular Velocity: {0:F2}°/s\n", _angularVelocity) +
                engine::Format("Is Rotating: {0}\n", input->IsRotating()) + "Rotation Axis: " + axisName + "\n" +
                engine::Format("Rotation Speed: {0}\n", input->RotationSpeed()) + "Direction: " + direction + "\n";
    }
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples
