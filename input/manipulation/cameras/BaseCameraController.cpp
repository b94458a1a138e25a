/*
 * Runs the shared life cycle of a camera controller: creation finds the camera and then lets the
 * subclass check its settings, while enabling and disabling pass through one flag before the
 * subclass hooks run. The remaining helpers keep no state of their own. They turn held keys into a
 * direction, smooth values by the frame's delta time and limit angles and two-axis input.
 */
#include "input/manipulation/cameras/BaseCameraController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

// Only the input manager is carried over. The copy starts with no camera and not enabled: had the
// flag been copied as true, Enable would return early and the copy would never subscribe.
BaseCameraController::BaseCameraController(const BaseCameraController& other)
    : engine::Component(other), iCameraController(), _inputManager(other._inputManager) {}

void BaseCameraController::OnCreate() {
  // Runs before validation so that a subclass can already look at its camera there.
  CacheComponents();
  ValidateConfiguration();
}

void BaseCameraController::CacheComponents() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  _camera = camera ? engine::HandleOf(*camera) : engine::Handle<engine::Camera>();
  if (!camera) {
    std::string message = "[";
    message += ClassTag();
    message += "] No camera on this object; the controller will not move a camera.";
    InputManagerSystemLog::Error(message, this);
  }
}

void BaseCameraController::Enable() {
  if (_isEnabled) return;
  // Set before the hooks, so a nested Enable call from one of them returns at once instead of
  // subscribing again.
  _isEnabled = true;
  SubscribeToInputEvents();
  OnCameraEnabled();
}

void BaseCameraController::Disable() {
  // Unsubscribing therefore only ever follows a matching subscription.
  if (!_isEnabled) return;
  _isEnabled = false;
  UnsubscribeFromInputEvents();
  OnCameraDisabled();
}

engine::Vector3 BaseCameraController::ReadMoveKeys(float shiftMultiplier) {
  using engine::Input;
  using engine::Key;
  engine::Vector3 v;
  if (Input::KeyHeld(Key::W)) v.z += 1.0f;
  if (Input::KeyHeld(Key::S)) v.z -= 1.0f;
  if (Input::KeyHeld(Key::A)) v.x -= 1.0f;
  if (Input::KeyHeld(Key::D)) v.x += 1.0f;
  if (Input::KeyHeld(Key::Q)) v.y -= 1.0f;
  if (Input::KeyHeld(Key::E)) v.y += 1.0f;
  // W and D together give (1, 0, 1) of length 1.414, scaled to (0.707, 0, 0.707), so a diagonal is
  // no faster than a straight move. Opposite keys cancel, and the zero vector is not divided.
  const float m = v.magnitude();
  v = m > 0.00001f ? v / m : engine::Vector3();
  // Applied after normalising, which would otherwise cancel the multiplier.
  if (Input::KeyHeld(Key::LeftShift)) v *= shiftMultiplier;
  return v;
}

// The velocity is state owned by the caller: keep one per smoothed value and pass the same one
// every frame.
float BaseCameraController::SmoothDampValue(float current, float target, float& velocity, float smoothTime) const {
  return engine::SmoothDamp(current, target, velocity, smoothTime, engine::Time::DeltaTime());
}

engine::Vector3 BaseCameraController::SmoothDampVector(const engine::Vector3& current, const engine::Vector3& target,
                                                       engine::Vector3& velocity, float smoothTime) const {
  return engine::SmoothDamp(current, target, velocity, smoothTime, engine::Time::DeltaTime());
}

namespace {
// Gives the share of the remaining distance to cover this frame; smoothFactor is the part left
// over after 0.016 seconds. With 0.9, a 0.016 s frame covers 0.1 and a 0.032 s frame 0.19, the
// same as two short ones, so the pace does not depend on frame rate.
float SmoothShare(float smoothFactor) {
  return std::clamp(1.0f - std::pow(smoothFactor, engine::Time::DeltaTime() / 0.016f), 0.0f, 1.0f);
}
}  // namespace

float BaseCameraController::ExponentialSmooth(float current, float target, float smoothFactor) const {
  return current + (target - current) * SmoothShare(smoothFactor);
}

engine::Vector3 BaseCameraController::ExponentialSmoothVector(const engine::Vector3& current, const engine::Vector3& target,
                                                              float smoothFactor) const {
  return current + (target - current) * SmoothShare(smoothFactor);
}

float BaseCameraController::ClampValue(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float BaseCameraController::ClampAngle(float angle, float min, float max) {
  // An infinite angle would never leave the wrapping loops.
  if (!std::isfinite(angle)) angle = 0.0f;
  // Subtracting 360 from a very large float can round back to the same number and loop forever.
  // After fmod the loops need one step at most.
  if (angle < -540.0f || angle > 540.0f) angle = std::fmod(angle, 360.0f);
  while (angle < -180.0f) angle += 360.0f;
  while (angle > 180.0f) angle -= 360.0f;
  // Limits are compared with the wrapped angle: 350 becomes -10, which lies within -45 to 45 and
  // is kept.
  return ClampValue(angle, min, max);
}

engine::Vector2 BaseCameraController::ApplyDeadzone(const engine::Vector2& input, float deadzone) {
  const float m = input.magnitude();
  if (m < deadzone) return engine::Vector2(0.0f, 0.0f);
  // With a deadzone of zero, an input of zero length passes the test above; this stops the
  // division by m.
  if (m <= 0.00001f) return engine::Vector2(0.0f, 0.0f);
  // A deadzone of 1 or more would divide by zero: everything at or past it reads as full.
  const float span = 1.0f - deadzone;
  // Rescaled so output grows from 0 at the edge of the deadzone: with 0.2, a length of 0.6 gives
  // 0.4 / 0.8 = 0.5.
  const float scale = span > 0.00001f ? (m - deadzone) / span : 1.0f;
  return input / m * scale;
}

bool BaseCameraController::IsInputSignificant(const engine::Vector2& input, float threshold) {
  // Compares squares to avoid a root. The limit is inclusive, so a threshold of 0 accepts even
  // zero input.
  return input.sqrMagnitude() >= threshold * threshold;
}

}  // namespace CoreModules::InputManagerSystem::CameraControllers
