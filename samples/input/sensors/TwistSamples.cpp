/*
 * Turns a two-finger twist into rotation of an object or a photo. TwistFeed reports the first two
 * touches to RotateInput as start, update and end calls, and the other two components listen to
 * that input's events. BasicRotateExample applies the angle changes at once or eases towards them
 * in OnUpdate; PhotoGalleryController applies them at once and, when the twist ends, runs a
 * routine that snaps to a step.
 */
#include "samples/input/sensors/TwistSamples.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/sensors/SensorCommon.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {

using SensorCommon::SetText;

// Into (-180, 180]: the shorter way around.
float Wrap180(float degrees) {
  // fmod keeps the sign of its argument and stays within one turn, so a single correction is
  // enough: 270 becomes -90, and -180 becomes 180.
  float g = std::fmod(degrees, 360.0f);
  if (g > 180.0f) g -= 360.0f;
  if (g <= -180.0f) g += 360.0f;
  return g;
}

bool Lifted(const engine::Touch& t) { return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled; }

}  // namespace

void TwistFeed::OnUpdate() {
  RotateInput* input = _rotateInput.Get();
  if (!input) return;
  const auto& touches = engine::Input::Touches();
  const bool pair = touches.size() >= 2 && !Lifted(touches[0]) && !Lifted(touches[1]);
  // Lifting either finger ends the twist, and a pair found in a later frame begins a new one with
  // StartRotate.
  if (_active && !pair) {
    input->EndRotate();
    _active = false;
  }
  if (!pair) return;
  if (!_active) {
    input->StartRotate(touches[0].fingerId, touches[0].position, touches[1].fingerId, touches[1].position);
    _active = true;
  } else {
    input->UpdateRotate(touches[0].fingerId, touches[0].position, touches[1].fingerId, touches[1].position);
  }
}

void BasicRotateExample::OnStart() {
  if (!_rotateInput) {
    if (auto* own = Owner().GetComponent<RotateInput>()) _rotateInput = engine::HandleOf(*own);
  }
  // Without an assigned target the component turns its own object.
  if (!_targetTransform) _targetTransform = engine::Handle<engine::Transform>(&Transform(), Owner().GetHandle().Ref());
  if (RotateInput* input = _rotateInput.Get()) {
    _began = input->OnRotateBegan().Listen([this](const std::shared_ptr<RotateData>&) { SetText(_statusText, "Rotating..."); });
    _rotating = input->OnRotating().Listen([this](const std::shared_ptr<RotateData>& d) {
      if (d) HandleRotating(*d);
    });
    _ended = input->OnRotateEnded().Listen([this](const std::shared_ptr<RotateData>& d) {
      if (d) SetText(_statusText, engine::Format("Ended at {0:F1}°", d->TotalRotation));
    });
  }
  SetText(_statusText, "Ready - Twist 2 fingers");
}

void BasicRotateExample::OnDestroy() {
  // The listeners capture this, so their subscriptions must not outlive the component.
  _began.Reset();
  _rotating.Reset();
  _ended.Reset();
}

void BasicRotateExample::HandleRotating(const RotateData& d) {
  if (_smoothRotation) {
    // Only the goal moves here; OnUpdate turns the object towards it.
    _targetRotation += d.DeltaAngle;
  } else {
    _currentRotation += d.DeltaAngle;
    Apply();
  }
  SetText(_angleText, engine::Format("Angle: {0:F1}°", d.TotalRotation));
  SetText(_velocityText, engine::Format("Velocity: {0:F1}°/s", d.AngularVelocity));
}

void BasicRotateExample::OnUpdate() {
  if (!_smoothRotation) return;
  // Takes the shorter way round: from 0 to a goal of 200 the gap is -160, which ends in the same
  // orientation.
  const float g = Wrap180(_targetRotation - _currentRotation);
  // The cap at 1 stops a long frame from overshooting. At a speed of 5, a frame of 0.1 s closes
  // half the gap.
  _currentRotation += g * std::min(1.0f, engine::Time::DeltaTime() * _smoothSpeed);
  Apply();
}

void BasicRotateExample::Apply() {
  if (engine::Transform* t = _targetTransform.Get()) t->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, _currentRotation));
}

void BasicRotateExample::ResetRotation() {
  // Both angles are cleared, or smoothing would turn the object back towards the old goal.
  _currentRotation = _targetRotation = 0.0f;
  Apply();
  SetText(_statusText, "Reset");
}

void PhotoGalleryController::OnStart() {
  RotateInput* input = _rotateInput.Get();
  if (!input) return;
  _rotating = input->OnRotating().Listen([this](const std::shared_ptr<RotateData>& d) {
    if (d) HandleRotation(*d);
  });
  _ended = input->OnRotateEnded().Listen([this](const std::shared_ptr<RotateData>& d) {
    if (d) HandleRotationEnd(*d);
  });
}

void PhotoGalleryController::OnDestroy() {
  _rotating.Reset();
  _ended.Reset();
}

float PhotoGalleryController::SnapTarget(float angle) const {
  if (!(_snapStep > 0.0f)) return angle;  // no step: no snap
  // With a step of 90, an angle of 100 snaps to 90 and 140 snaps to 180.
  return _snapStep * engine::Round(angle / _snapStep);
}

void PhotoGalleryController::StopSnap() {
  if (_snapping) StopRoutine(_snap);
  _snapping = false;
  _snap = {};
}

void PhotoGalleryController::HandleRotation(const RotateData& d) {
  // The snap routine also writes _currentRotation, so it has to stop before the fingers take over.
  StopSnap();
  _currentRotation += d.DeltaAngle;
  Put(_currentRotation);
}

void PhotoGalleryController::HandleRotationEnd(const RotateData&) {
  // Set before the routine starts, because the routine clears the flag itself when it finishes.
  _snapping = true;
  _snap = StartRoutine(SnapToAngle(SnapTarget(_currentRotation)));
  Samples::PlaySound(_audioSource, _snapSound, 1.0f);
}

void PhotoGalleryController::ResetPhoto() {
  StopSnap();
  _snapping = true;
  _snap = StartRoutine(SnapToAngle(0.0f));
}

engine::Routine PhotoGalleryController::SnapToAngle(float target) {
  const float start = _currentRotation;
  const float g = Wrap180(target - start);
  float elapsed = 0.0f;
  // A duration of zero skips the loop, and with it the division, and goes straight to the target.
  while (elapsed < _snapDuration) {
    elapsed += engine::Time::DeltaTime();
    _currentRotation = start + g * std::min(1.0f, elapsed / _snapDuration);
    Put(_currentRotation);
    co_await engine::NextFrame();
  }
  // Stores the exact target, since the eased angle may differ by a full turn: from 350 to 0 the
  // gap is 10, so the loop ends at 360.
  _currentRotation = target;
  Put(_currentRotation);
  _snapping = false;
  Samples::Note("Snapped", target);
}

void PhotoGalleryController::Put(float angle) {
  if (engine::UiRect* photo = _photoRect.Get()) photo->Transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

}  // namespace CoreModules::InputManagerSystem::Examples
