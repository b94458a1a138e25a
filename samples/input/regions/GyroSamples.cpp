/*
 * Turns gyroscope rotations into a rotated object, a steering angle, or the pose of a viewer, AR
 * or head camera. Each component finds its gyro on creation, and on start configures it and
 * listens for rotation changes; the work is then done in that callback, not by polling.
 * Calibration sets the pose later rotations are measured from, so it comes after the gyro is
 * configured. The viewer alone also has an update step, which handles touch and mouse while its
 * gyro mode is off. Subscriptions capture the component and are reset when it is destroyed.
 */
#include "samples/input/regions/GyroSamples.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {

void SetText(const engine::Handle<engine::UiText>& text, const std::string& value) {
  if (engine::UiText* t = text.Get()) t->text = value;
}

// Looks for a gyro on the component's own object and gives an empty handle when there is none, so
// callers can assign the result without a check.
engine::Handle<GyroInput> OwnGyro(const engine::Component& c) {
  GyroInput* g = c.GetComponent<GyroInput>();
  return g ? engine::HandleOf(*g) : engine::Handle<GyroInput>{};
}

}  // namespace

// --- basic view ---------------------------------------------------------------------------

void BasicGyroExample::OnCreate() {
  if (!_gyroInput.Get()) _gyroInput = OwnGyro(*this);
}

void BasicGyroExample::OnStart() {
  GyroInput* gyro = _gyroInput.Get();
  if (gyro && gyro->IsAvailable()) {
    // Listening starts before the gyro is switched on, so its first rotation isn't missed.
    _rotationSub = gyro->OnRotationChanged().Listen([this](const engine::Quaternion& q) { OnRotation(q); });
    _velocitySub = gyro->OnAngularVelocityChanged().Listen([](const engine::Vector3&) {});
    gyro->SetEnabled(true);
    Show("✅ Gyroscope active");
    return;
  }
  InputManagerSystemLog::Error("[BasicGyroExample] Gyroscope không được hỗ trợ trên device này!");
  Show("❌ Gyroscope không khả dụng");
  // Without a usable gyro the component switches itself off after reporting, as do the steering,
  // AR and head components.
  SetEnabled(false);
}

void BasicGyroExample::OnDestroy() {
  // The rotation handler holds a pointer to this component, so it must be gone before the
  // component is.
  _rotationSub.Reset();
  _velocitySub.Reset();
}

void BasicGyroExample::Show(const std::string& text) { SetText(_debugText, text); }

void BasicGyroExample::OnRotation(const engine::Quaternion& rotation) {
  const engine::Vector3 e = rotation.eulerAngles();
  // The text is formatted only when there is somewhere to show it, as rotations may arrive very
  // often.
  if (_showDebug && _debugText.Get()) {
    Show("Rotation:\n" + engine::Format("X: {0:F1}°\n", e.x) + engine::Format("Y: {0:F1}°\n", e.y) +
         engine::Format("Z: {0:F1}°", e.z));
  }
  if (_applyRotation) {
    if (engine::Object* target = _targetObject.Get()) target->Transform().SetRotation(rotation);
  }
}

void BasicGyroExample::ToggleGyro() {
  GyroInput* gyro = _gyroInput.Get();
  if (!gyro) return;
  // The new state is derived from the gyro and not from a flag kept here, so it stays right when
  // other code switches the gyro.
  const bool on = !gyro->IsEnabled();
  gyro->SetEnabled(on);
  Show(std::string("Gyroscope: ") + (on ? "ON" : "OFF"));
}

void BasicGyroExample::Calibrate() {
  if (GyroInput* gyro = _gyroInput.Get()) gyro->Calibrate();
  Show("✅ Calibrated");
}

// --- steering -----------------------------------------------------------------------------

void GyroSteering::OnCreate() {
  if (!_gyroInput.Get()) _gyroInput = OwnGyro(*this);
}

void GyroSteering::OnStart() {
  GyroInput* gyro = _gyroInput.Get();
  if (!gyro || !gyro->IsAvailable()) {
    InputManagerSystemLog::Error("[GyroSteering] Racing requires gyroscope!");
    SetEnabled(false);
    return;
  }
  gyro->SetUpdateFrequency(_updateFrequency);
  // Steering takes the angle without smoothing, which would add lag, and without drift
  // compensation, which could pull a held turn back towards the centre.
  gyro->SetRotationSmoothing(0.0f);
  gyro->SetDriftCompensation(false);
  _rotationSub = gyro->OnRotationChanged().Listen([this](const engine::Quaternion& q) { CalculateSteering(q); });
  CalibrateSteeringPosition();
}

void GyroSteering::OnDestroy() { _rotationSub.Reset(); }

// The reference angle is read after the gyro has calibrated, so that it is in the same frame as
// the rotations that follow. The outputs are zeroed as well, so the old angle doesn't linger until
// the next rotation.
void GyroSteering::CalibrateSteeringPosition() {
  if (GyroInput* gyro = _gyroInput.Get()) {
    gyro->Calibrate();
    _calibrationEuler = gyro->CurrentRotation().eulerAngles();
  }
  _currentSteeringAngle = 0;
  _normalizedSteering = 0;
}

void GyroSteering::SetMaxSteeringAngle(float maxAngle) {
  // NaN would reach the division below; it takes the smallest allowed angle.
  _maxSteeringAngle = std::isnan(maxAngle) ? 1.0f : std::clamp(maxAngle, 1.0f, 90.0f);
}

// Steps from roll to steering: offset, wrap, dead zone, scale, curve. With a reference of 10, a
// reading of 350 gives 340, which wraps to -20. At a maximum angle of 40 that is -0.5 raw, and a
// linear curve with sensitivity 1 gives -20 degrees again.
void GyroSteering::CalculateSteering(const engine::Quaternion& rotation) {
  float roll = rotation.eulerAngles().z - _calibrationEuler.z;
  // Must come before the wrap and the clamp, since NaN passes through both and would end up in the
  // wheel's rotation.
  if (!std::isfinite(roll)) roll = 0;
  roll = std::fmod(roll, 360.0f);
  // Euler angles jump between 0 and 360, so a small tilt across that seam looks like almost a full
  // turn until it is brought into -180 to 180.
  if (roll > 180.0f) roll -= 360.0f;
  if (roll < -180.0f) roll += 360.0f;
  // Angles beyond the dead zone are not shifted down by it: with a zone of 2, a roll of 1.9 gives
  // 0 and 2.1 stays 2.1.
  if (std::fabs(roll) < _deadZoneAngle) roll = 0;
  // Keeps the division valid when the field holds zero or less, a value that the setter would not
  // let in.
  const float maxAngle = _maxSteeringAngle > 0 ? _maxSteeringAngle : 1.0f;
  const float raw = std::clamp(roll / maxAngle, -1.0f, 1.0f);
  // The curve is asked for sizes from 0 to 1 only, and the sign is put back afterwards, so left
  // and right respond alike.
  const float size = _steeringCurve.Evaluate(std::fabs(raw));
  const float curved = raw < 0 ? -size : size;
  _currentSteeringAngle = curved * _maxSteeringAngle * _steeringSensitivity;
  // Sensitivity goes into the angle but not into this value, so arcade steering, which reads it,
  // is unaffected by sensitivity.
  _normalizedSteering = curved;
  if (engine::Object* wheel = _steeringWheel.Get()) {
    // The visible wheel turns three times as far as the steering angle: 20 degrees of steering
    // show as 60.
    wheel->Transform().SetLocalRotation(engine::Quaternion::Euler(_wheelRotationAxis * (3.0f * _currentSteeringAngle)));
  }
  if (_debugText.Get()) {
    const char* side = curved > 0 ? "RIGHT ➡️" : curved < 0 ? "⬅️ LEFT" : "STRAIGHT";
    SetText(_debugText, engine::Format("Steering: {0:F1}°\n", _currentSteeringAngle) +
                            engine::Format("Input: {0:F2}\n", curved) + side);
  }
}

void GyroSteering::ApplySteeringToWheelColliders(engine::WheelCollider* frontLeft, engine::WheelCollider* frontRight) {
  if (frontLeft) frontLeft->SetSteerAngle(_currentSteeringAngle);
  if (frontRight) frontRight->SetSteerAngle(_currentSteeringAngle);
}

void GyroSteering::ApplyArcadeSteering(float moveSpeed, float turnSpeed) {
  engine::RigidBody* body = _carRigidbody.Get();
  if (!body || !std::isfinite(moveSpeed) || !std::isfinite(turnSpeed)) return;
  body->SetVelocity(Transform().forward() * moveSpeed);
  // Scaled by the fixed time step, so turnSpeed is in degrees per second when this is called once
  // per physics step. Half steering at 90 with a step of 0.02 turns the body by 0.9 degrees.
  const float yaw = _normalizedSteering * turnSpeed * engine::Time::FixedDeltaTime();
  // Multiplying on the right turns the body about its own up axis, even when it is tilted.
  body->MoveRotation(body->Rotation() * engine::Quaternion::Euler(0, yaw, 0));
}

// --- 360-degree viewer --------------------------------------------------------------------

void Gyro360Viewer::OnCreate() {
  if (!_gyroInput.Get()) _gyroInput = OwnGyro(*this);
  if (!_viewerCamera.Get()) {
    if (engine::Camera* main = engine::Camera::Main()) _viewerCamera = engine::HandleOf(*main);
  }
}

void Gyro360Viewer::OnStart() {
  // Read before gyro mode can start, because the gyro handler multiplies onto this rotation and
  // changes the camera.
  if (engine::Camera* cam = _viewerCamera.Get()) _baseRotation = cam->Transform().rotation();
  GyroInput* gyro = _gyroInput.Get();
  if (gyro) {
    gyro->SetUpdateFrequency(_updateFrequency);
    gyro->SetRotationSmoothing(_smoothing);
    gyro->SetDriftCompensation(false);
    if (!_allowVerticalRotation) gyro->SetPitchConstraints(true, -60.0f, 60.0f);
  }
  if (gyro && gyro->IsAvailable() && _enableGyroByDefault) EnterGyroMode();
  else LeaveGyroMode();
  RefreshStatus();
}

void Gyro360Viewer::OnDestroy() { _rotationSub.Reset(); }

void Gyro360Viewer::EnterGyroMode() {
  GyroInput* gyro = _gyroInput.Get();
  if (!gyro || !gyro->IsAvailable()) {
    SetText(_statusText, "Gyro không khả dụng");
    return;
  }
  // Assigning a new subscription replaces the one held before, and the gyro is enabled before it
  // is calibrated.
  _rotationSub = gyro->OnRotationChanged().Listen([this](const engine::Quaternion& q) { OnGyroRotation(q); });
  gyro->SetEnabled(true);
  gyro->Calibrate();
  _isGyroActive = true;
  RefreshStatus();
}

void Gyro360Viewer::LeaveGyroMode() {
  // The gyro is switched off only if this viewer had it in use, so leaving a mode that was never
  // entered, as the start step may do, doesn't touch it.
  if (_isGyroActive) {
    _rotationSub.Reset();
    if (GyroInput* gyro = _gyroInput.Get()) gyro->SetEnabled(false);
  }
  _isGyroActive = false;
  RefreshStatus();
}

void Gyro360Viewer::RefreshStatus() {
  if (engine::Object* icon = _gyroIcon.Get()) icon->SetActive(_isGyroActive);
  SetText(_statusText, _isGyroActive ? "🧭 Gyro Mode" : "👆 Touch Mode");
}

void Gyro360Viewer::OnGyroRotation(const engine::Quaternion& rotation) {
  // With the base on the left, the gyro's rotation is applied within the camera's starting frame
  // and not around the world's axes.
  if (engine::Camera* cam = _viewerCamera.Get()) cam->Transform().SetRotation(_baseRotation * rotation);
}

void Gyro360Viewer::OnUpdate() {
  // In gyro mode the camera belongs to the rotation handler; going on would overwrite its result
  // with the manual angles.
  if (_isGyroActive) return;
  const float dt = engine::Time::DeltaTime();
  engine::Vector2 input;
  if (engine::Input::TouchCount() > 0) {
    const engine::Touch t = engine::Input::GetTouch(0);
    // A finger that rests gives no input, so the view then coasts on the last drag's speed if
    // inertia is on.
    if (t.phase == engine::TouchPhase::Moved) input = t.deltaPosition;
  } else if (engine::Input::MouseHeld(0)) {
    // Mouse axes give much smaller numbers than touch deltas in pixels, hence the factor before
    // both share one sensitivity.
    input = engine::Vector2(engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y")) * 100.0f;
  }
  const float limit = PitchLimit();
  if (input.x != 0 || input.y != 0) {
    // x holds yaw and y holds pitch, in degrees. With sensitivity 5 and a frame of 0.02 s, an
    // input of (10, 4) adds 1 to the yaw and takes 0.4 from the pitch.
    _manualRotation.x += input.x * _manualSensitivity * dt;
    _manualRotation.y = std::clamp(_manualRotation.y - input.y * _manualSensitivity * dt, -limit, limit);
    // Stored without the frame time, as degrees per second, so that coasting can scale it by its
    // own frames.
    if (_enableInertia) _rotationVelocity = input * _manualSensitivity;
  } else if (_enableInertia && _rotationVelocity.magnitude() > 0.01f) {
    // Coast the way the drag went: yaw with the drag, pitch against it, as while dragging.
    _manualRotation.x += _rotationVelocity.x * dt;
    _manualRotation.y = std::clamp(_manualRotation.y - _rotationVelocity.y * dt, -limit, limit);
    // A damping of 5 at 0.02 s keeps 90% of the speed per frame. The clamp makes a long frame stop
    // the motion, where a factor below zero would reverse it.
    _rotationVelocity = _rotationVelocity * (1.0f - std::clamp(_inertiaDamping * dt, 0.0f, 1.0f));
  }
  if (engine::Camera* cam = _viewerCamera.Get()) {
    // Pitch goes first in the Euler angles, so the two components are swapped here.
    cam->Transform().SetRotation(engine::Quaternion::Euler(_manualRotation.y, _manualRotation.x, 0));
  }
}

void Gyro360Viewer::ToggleGyroMode() {
  if (!_allowToggle) return;
  if (_isGyroActive) LeaveGyroMode();
  else EnterGyroMode();
}

void Gyro360Viewer::ResetView() {
  if (_isGyroActive) {
    if (GyroInput* gyro = _gyroInput.Get()) gyro->Calibrate();
  } else {
    _manualRotation = {};
    _rotationVelocity = {};
  }
  if (engine::Camera* cam = _viewerCamera.Get()) cam->Transform().SetRotation(_baseRotation);
}

void Gyro360Viewer::SetSmoothing(float value) {
  // The limited value is kept even without a gyro, and the start step hands it over.
  _smoothing = std::clamp(value, 0.0f, 1.0f);
  if (GyroInput* gyro = _gyroInput.Get()) gyro->SetRotationSmoothing(_smoothing);
}

// --- AR camera ----------------------------------------------------------------------------

void ARGyroCamera::OnCreate() {
  if (!_gyroInput.Get()) _gyroInput = OwnGyro(*this);
  if (!_arCamera.Get()) {
    if (engine::Camera* main = engine::Camera::Main()) _arCamera = engine::HandleOf(*main);
  }
}

void ARGyroCamera::OnStart() {
  GyroInput* gyro = _gyroInput.Get();
  if (!gyro || !gyro->IsAvailable()) {
    InputManagerSystemLog::Error("[ARGyroCamera] AR requires gyroscope!");
    SetEnabled(false);
    return;
  }
  gyro->SetUpdateFrequency(_updateFrequency);
  gyro->SetRotationSmoothing(_smoothing);
  gyro->SetDriftCompensation(true);
  _rotationSub = gyro->OnRotationChanged().Listen([this](const engine::Quaternion& q) { OnGyroRotation(q); });
  if (engine::Camera* cam = _arCamera.Get()) _initialRotation = cam->Transform().rotation();
  CalibrateCamera();
}

void ARGyroCamera::OnDestroy() { _rotationSub.Reset(); }

// The gyro's reading and the camera's rotation are taken together as one reference pair, so later
// readings are applied relative to where the camera points now.
void ARGyroCamera::CalibrateCamera() {
  if (GyroInput* gyro = _gyroInput.Get()) {
    gyro->Calibrate();
    _gyroInitialRotation = gyro->CurrentRotation();
  }
  if (engine::Camera* cam = _arCamera.Get()) _initialRotation = cam->Transform().rotation();
  _isCalibrated = true;
}

void ARGyroCamera::SetSmoothing(float value) {
  _smoothing = std::clamp(value, 0.0f, 1.0f);
  if (GyroInput* gyro = _gyroInput.Get()) gyro->SetRotationSmoothing(_smoothing);
}

void ARGyroCamera::ResetCamera() {
  // Has to come before the calibration, which takes the camera's current rotation as the new
  // starting one and would otherwise keep the turned view.
  if (engine::Camera* cam = _arCamera.Get()) cam->Transform().SetRotation(_initialRotation);
  CalibrateCamera();
}

void ARGyroCamera::OnGyroRotation(const engine::Quaternion& g) {
  engine::Camera* cam = _arCamera.Get();
  // The handler is attached before the first calibration, so a rotation arriving in between must
  // be dropped: there is no reference for it yet.
  if (!_isCalibrated || !cam) return;
  // The device frame is right-handed: mirror z and w into the engine's frame.
  const engine::Quaternion device = engine::Quaternion::FromXYZW(g.x, g.y, -g.z, -g.w);
  engine::Quaternion target = _initialRotation * _gyroInitialRotation.inverse() * device;
  // Scales the turn away from the starting rotation: 0 holds the camera still, 0.5 goes half way,
  // and values above 1 act like 1.
  if (_sensitivity != 1.0f) target = engine::Slerp(_initialRotation, target, std::clamp(_sensitivity, 0.0f, 1.0f));
  if (_invertY) {
    engine::Vector3 e = target.eulerAngles();
    e.x = -e.x;
    target = engine::Quaternion::Euler(e);
  }
  cam->Transform().SetRotation(target);
}

// --- head tracking ------------------------------------------------------------------------

void VRHeadTracker::OnCreate() {
  if (!_gyroInput.Get()) _gyroInput = OwnGyro(*this);
  if (!_vrCamera.Get()) {
    // Holds the camera's object and not the camera, since just its transform is turned.
    if (engine::Camera* main = engine::Camera::Main()) _vrCamera = main->Owner().GetHandle();
  }
}

void VRHeadTracker::OnStart() {
  GyroInput* gyro = _gyroInput.Get();
  if (!gyro || !gyro->IsAvailable()) {
    InputManagerSystemLog::Error("[VRHeadTracker] VR requires gyroscope!");
    SetEnabled(false);
    return;
  }
  gyro->SetUpdateFrequency(_updateFrequency);
  gyro->SetRotationSmoothing(_smoothing);
  gyro->SetDriftCompensation(_enableDriftCompensation);
  if (_constrainPitch) gyro->SetPitchConstraints(true, _minPitch, _maxPitch);
  _rotationSub = gyro->OnRotationChanged().Listen([this](const engine::Quaternion& q) { OnGyroRotation(q); });
  RecenterView();
}

void VRHeadTracker::OnDestroy() { _rotationSub.Reset(); }

void VRHeadTracker::RecenterView() {
  // Recentring also drops the snap turns gathered so far, so the view returns to zero yaw.
  if (GyroInput* gyro = _gyroInput.Get()) gyro->Calibrate();
  _currentYaw = 0;
  _centerRotation = engine::Quaternion::identity();
}

void VRHeadTracker::SnapTurn(float angle) {
  // A NaN or infinity added to the running yaw would stay there and spoil later turns, so it is
  // ignored.
  if (!std::isfinite(angle)) return;
  _currentYaw += angle;
  // Rebuilt from the summed angle rather than multiplied on, so rounding errors don't pile up in
  // the rotation: two turns of 30 give exactly a yaw of 60.
  _centerRotation = engine::Quaternion::Euler(0, _currentYaw, 0);
}

void VRHeadTracker::SetSmoothing(float value) {
  _smoothing = std::clamp(value, 0.0f, 0.5f);
  if (GyroInput* gyro = _gyroInput.Get()) gyro->SetRotationSmoothing(_smoothing);
}

void VRHeadTracker::SetDriftCompensation(bool enable) {
  // Stored as well as passed on, so a choice made before the start step is still applied by it.
  _enableDriftCompensation = enable;
  if (GyroInput* gyro = _gyroInput.Get()) gyro->SetDriftCompensation(enable);
}

void VRHeadTracker::SetPitchConstraints(bool enable, float minPitch, float maxPitch) {
  _constrainPitch = enable;
  _minPitch = minPitch;
  _maxPitch = maxPitch;
  if (GyroInput* gyro = _gyroInput.Get()) gyro->SetPitchConstraints(enable, minPitch, maxPitch);
}

void VRHeadTracker::OnGyroRotation(const engine::Quaternion& g) {
  engine::Object* head = _vrCamera.Get();
  if (!head) return;
  // The snap turn goes on the left, so it swings the whole tracked pose around the vertical axis
  // whatever the head's tilt.
  engine::Quaternion r = _centerRotation * g;
  if (_snapRotationAngle > 0) {
    engine::Vector3 e = r.eulerAngles();
    // Angles read back from a rotation carry float noise; a quotient that close to a half
    // is a half, which goes to the even multiple.
    float q = e.y / _snapRotationAngle;
    // nearbyint rounds halves to the even number by default, so noise around a half would make the
    // view flicker between two steps. With steps of 30, a yaw of 44 gives 30, 45 is 1.5 steps and
    // gives 60, and 75 is 2.5 steps and also gives 60.
    if (std::fabs(q - std::floor(q) - 0.5f) < 1e-4f) q = std::floor(q) + 0.5f;
    e.y = _snapRotationAngle * std::nearbyint(q);
    r = engine::Quaternion::Euler(e);
  }
  // Set as a local rotation, so a parent that moves or turns carries the head along.
  head->Transform().SetLocalRotation(r);
}

}  // namespace CoreModules::InputManagerSystem::Examples
