/*
 * Lets an object be dragged and thrown by polling the primary pointer in OnUpdate. A press on the
 * object starts a drag, each held frame adds a timed world position to a ring buffer, and the
 * release turns the buffer into a velocity for the body. The preview runs the same calculation
 * during the drag, so its curve matches the throw that a release would give. OnCreate must size
 * the ring before a sample is stored, and OnStart finds the body or switches the component off.
 */
#include "input/manipulation/pointer/ThrowInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/render/Material.h"
#include "input/core/InputManagerSystemLog.h"
#include "input/manipulation/pointer/PointerSupport.h"

namespace CoreModules::InputManagerSystem::Pointer {

namespace {
constexpr float kRadToDeg = 57.29577951f;
constexpr float kDegToRad = 0.01745329252f;
}  // namespace

void ThrowInput::SetForceMultiplier(float multiplier) {
  _forceMultiplier = std::clamp(multiplier, MIN_FORCE_MULTIPLIER, MAX_FORCE_MULTIPLIER);
}

void ThrowInput::SetMaxVelocity(float maxVelocity) { _maxVelocity = std::max(maxVelocity, 1.0f); }

// The line is shown only while a drag is running; otherwise the setting waits for the next
// StartDrag or update.
void ThrowInput::SetTrajectoryPreview(bool enable) {
  _showTrajectoryPreview = enable;
  if (engine::LineRenderer* line = _trajectoryLineRenderer.Get()) line->SetEnabled(enable && _isDragging);
}

// Kept at unit length because only the heading counts; ApplyDirectionMode supplies the speed.
void ThrowInput::SetFixedDirection(const engine::Vector3& direction) { _fixedDirection = SafeNormalize(direction); }

// Degrees of elevation above the horizontal. A maximum of 0 switches off both limits in
// ApplyAngleConstraints.
void ThrowInput::SetAngleConstraints(float minAngle, float maxAngle) {
  _maxThrowAngle = std::clamp(maxAngle, 0.0f, 90.0f);
  _minThrowAngle = std::clamp(minAngle, -90.0f, 90.0f);
}

// Repeats the setters' bounds for fields edited directly. The speed cap must stay above zero
// because ApplyPowerCurve divides by it.
void ThrowInput::ValidateSettings() {
  _velocitySamples = std::clamp(_velocitySamples, MIN_VELOCITY_SAMPLES, MAX_VELOCITY_SAMPLES);
  _minDragDistance = std::max(_minDragDistance, 0.0f);
  _forceMultiplier = std::clamp(_forceMultiplier, MIN_FORCE_MULTIPLIER, MAX_FORCE_MULTIPLIER);
  _maxVelocity = std::max(_maxVelocity, 1.0f);
  _maxThrowAngle = std::clamp(_maxThrowAngle, 0.0f, 90.0f);
  _minThrowAngle = std::clamp(_minThrowAngle, -90.0f, 90.0f);
  // A zero vector has no direction to normalise and is left as it is.
  if (_fixedDirection.sqrMagnitude() > 0.0f) _fixedDirection = SafeNormalize(_fixedDirection);
}

void ThrowInput::OnCreate() {
  if (engine::Camera* main = engine::Camera::Main()) _mainCamera = engine::HandleOf(*main);
  // The ring is sized once; a later edit of the sample count cannot index past it.
  const int ring = std::clamp(_velocitySamples, MIN_VELOCITY_SAMPLES, MAX_VELOCITY_SAMPLES);
  // Positions and times share one index, so both arrays must keep the same length.
  _velocityHistory.assign(static_cast<std::size_t>(ring), engine::Vector3());
  _velocityTimes.assign(static_cast<std::size_t>(ring), 0.0f);
  ClearSamples();
  _isDragging = false;
  // An assigned manager wins over a search. Without one, OnUpdate ignores the pointer altogether.
  if (!_inputManager) {
    if (InputManager* found = engine::Runtime::Current().FindFirst<InputManager>()) _inputManager = engine::HandleOf(*found);
  }
}

void ThrowInput::OnStart() {
  // Only the body of the chosen physics mode is required. An assigned handle is kept, otherwise
  // the body is looked for on this object, and without one the component reports an error and
  // disables itself.
  if (_physicsMode == PhysicsMode::Physics3D) {
    if (!_rigidbody) {
      if (engine::RigidBody* b = GetComponent<engine::RigidBody>()) _rigidbody = engine::HandleOf(*b);
    }
    if (!_rigidbody) {
      InputManagerSystemLog::Error("[ThrowInput] Rigidbody not found! Add Rigidbody component.", this);
      engine::Component::SetEnabled(false);
      return;
    }
  } else {
    if (!_rigidbody2D) {
      if (engine::RigidBody2D* b = GetComponent<engine::RigidBody2D>()) _rigidbody2D = engine::HandleOf(*b);
    }
    if (!_rigidbody2D) {
      InputManagerSystemLog::Error("[ThrowInput] Rigidbody2D not found! Add Rigidbody2D component.", this);
      engine::Component::SetEnabled(false);
      return;
    }
  }
  if (!_showTrajectoryPreview) return;
  // A line is built only if the preview is on at this point and none was assigned. As a child at
  // local zero it moves with the object.
  if (!_trajectoryLineRenderer) {
    engine::Object& child = engine::Object::Create("TrajectoryPreview", Transform());
    child.Transform().SetLocalPosition(engine::Vector3());
    engine::LineRenderer& line = child.AddComponent<engine::LineRenderer>();
    line.style.startWidth = line.style.endWidth = 0.05f;
    line.SetSharedMaterials({engine::Material::Create("Sprites/Default")});
    line.style.startColor = line.style.endColor = _trajectoryColor;
    line.SetPositionCount(std::max(_trajectoryPoints, 0));
    _trajectoryLineRenderer = engine::HandleOf(line);
  }
  // Also hides an assigned line, so nothing is drawn before the first drag.
  ShowPreview(false);
}

// _isDragging decides which pointer phases count: a press that missed the object starts nothing,
// so the held and released phases after it are ignored. The preview comes last and thus includes
// this frame's sample.
void ThrowInput::OnUpdate() {
  if (_inputManager) {
    const PointerPhase phase = PrimaryPointerPhase();
    if (!_isDragging && phase == PointerPhase::Pressed) {
      StartDrag(PrimaryPointerPosition());
    } else if (_isDragging && phase == PointerPhase::Held) {
      UpdateDrag(PrimaryPointerPosition());
    } else if (_isDragging && phase == PointerPhase::Released) {
      EndDrag();
    }
  }
  if (_showTrajectoryPreview && _isDragging) UpdateTrajectoryPreview();
}

void ThrowInput::OnDisable() {
  // Tells listeners that the throw is off; disabling without a drag raises nothing.
  if (_isDragging) CancelThrow();
}

bool ThrowInput::IsPointerOverObject(engine::Vector2 screen) const {
  const engine::Camera* camera = _mainCamera.Get();
  // The 3D test has no distance limit, whereas the 2D one checks a single point.
  if (_physicsMode == PhysicsMode::Physics3D) return IsPointerOver3D(camera, screen, Owner(), engine::Infinity);
  return IsPointerOver2DAtPoint(camera, screen, Owner());
}

void ThrowInput::ShowPreview(bool visible) {
  if (engine::LineRenderer* line = _trajectoryLineRenderer.Get()) line->SetEnabled(visible);
}

// The old entries stay in memory but cannot be read, since CalculateThrowVelocity looks back only
// as far as the count.
void ThrowInput::ClearSamples() {
  _velocityHistoryCount = 0;
  _velocityHistoryIndex = 0;
}

void ThrowInput::StartDrag(engine::Vector2 screen) {
  if (!IsPointerOverObject(screen)) return;
  _dragStartPosition = _currentDragPosition = screen;
  _isDragging = true;
  ClearSamples();
  // Sampling at the press means that a single held frame is enough to have the two samples a
  // velocity needs.
  AddVelocitySample(screen);
  _onDragStart.Invoke();
  ShowPreview(true);
}

// Stores the pointer as a world point at the object's depth, so a drag is measured in world units
// at that distance. Without a camera nothing is stored and the throw comes out as zero.
void ThrowInput::AddVelocitySample(engine::Vector2 screen) {
  const engine::Camera* camera = _mainCamera.Get();
  if (!camera) return;
  const int ring = static_cast<int>(_velocityHistory.size());
  _velocityHistory[static_cast<std::size_t>(_velocityHistoryIndex)] = ScreenToWorldAtDepthOf(*camera, screen, Transform().position());
  _velocityTimes[static_cast<std::size_t>(_velocityHistoryIndex)] = engine::Time::Now();
  // Wraps to overwrite the oldest entry: in a ring of 5, index 4 is followed by 0 while the count
  // stays at 5.
  _velocityHistoryIndex = (_velocityHistoryIndex + 1) % ring;
  _velocityHistoryCount = std::min(_velocityHistoryCount + 1, ring);
}

void ThrowInput::UpdateDrag(engine::Vector2 screen) {
  _currentDragPosition = screen;
  AddVelocitySample(screen);
  _onDragging.Invoke(screen);
}

// Compares the press point with the last held position in screen units. A shorter drag is
// cancelled, while one of exactly the minimum distance still throws.
void ThrowInput::EndDrag() {
  if (engine::Vector2::Distance(_dragStartPosition, _currentDragPosition) < _minDragDistance) {
    CancelThrow();
    return;
  }
  // The samples must be used before they are cleared. Listeners to the throw event still see
  // IsDragging as true, as the flag falls only afterwards.
  ApplyThrow(CalculateThrowVelocity());
  ClearSamples();
  _isDragging = false;
  ShowPreview(false);
}

// The state is reset before the event, so a listener finds the component ready for a new drag.
void ThrowInput::CancelThrow() {
  ClearSamples();
  _isDragging = false;
  ShowPreview(false);
  _onThrowCancelled.Invoke();
}

// Averages the motion between the oldest and newest samples; those in between have no influence.
// It runs for the preview as well as the release and stores its result for the getters.
engine::Vector3 ThrowInput::CalculateThrowVelocity() {
  const int n = static_cast<int>(_velocityHistory.size());
  if (_velocityHistoryCount < 2) return engine::Vector3();
  // The index points at the next free slot, so the newest sample is one behind it; adding n keeps
  // the remainder from going negative. With 5 slots, 3 samples and index 3, newest is slot 2 and
  // oldest slot 0. In a full ring at index 2 they are 1 and 2.
  const auto newest = static_cast<std::size_t>((_velocityHistoryIndex + n - 1) % n);
  const auto oldest = static_cast<std::size_t>((_velocityHistoryIndex + n - _velocityHistoryCount) % n);
  const float dt = _velocityTimes[newest] - _velocityTimes[oldest];
  // Samples of one instant (a frozen clock) give no velocity rather than a division by zero.
  if (dt <= 0.0f) return engine::Vector3();
  engine::Vector3 v = (_velocityHistory[newest] - _velocityHistory[oldest]) / dt;
  v = ApplyDirectionMode(v);
  // The multiplier comes before the curve, which works on the boosted speed as a share of the
  // maximum.
  v *= _forceMultiplier;
  if (_usePowerCurve) v = ApplyPowerCurve(v);
  v = ApplyAngleConstraints(v);
  // The cap is applied last so that no earlier step can exceed it: a drag at 3 units per second
  // times 10 gives 30 and leaves at the default cap of 20.
  if (v.sqrMagnitude() > _maxVelocity * _maxVelocity) v = SafeNormalize(v) * _maxVelocity;
  _calculatedVelocity = v;
  _calculatedSpeed = v.magnitude();
  return v;
}

// Replaces the heading and keeps the speed of the drag. FromObjectToFinger needs a camera to place
// the finger in the world and falls back to the drag direction without one.
engine::Vector3 ThrowInput::ApplyDirectionMode(const engine::Vector3& v) const {
  const float s = v.magnitude();
  switch (_directionMode) {
    case ThrowDirectionMode::DragDirection: return v;
    case ThrowDirectionMode::FromObjectToFinger: {
      const engine::Camera* camera = _mainCamera.Get();
      if (!camera) return v;
      const engine::Vector3 p = Transform().position();
      return SafeNormalize(ScreenToWorldAtDepthOf(*camera, _currentDragPosition, p) - p) * s;
    }
    case ThrowDirectionMode::FixedDirection: return SafeNormalize(_fixedDirection) * s;
    case ThrowDirectionMode::TransformForward: return Transform().forward() * s;
  }
  return v;
}

// Looks up the speed as a fraction of the maximum and scales the answer back. At speed 10 of 20
// the curve is read at 0.5; an answer of 0.25 gives 5. Speeds above the maximum are read at 1.
engine::Vector3 ThrowInput::ApplyPowerCurve(const engine::Vector3& v) const {
  const float s = v.magnitude();
  const float f = std::clamp(s / _maxVelocity, 0.0f, 1.0f);
  return SafeNormalize(v) * (_powerCurve.Evaluate(f) * _maxVelocity);
}

// Limits the elevation while keeping compass heading and speed. For (3, 4, 0) the elevation is
// about 53 degrees; with a maximum of 45 the result is about (3.54, 3.54, 0), still of length 5.
engine::Vector3 ThrowInput::ApplyAngleConstraints(const engine::Vector3& v) const {
  if (!(_maxThrowAngle > 0.0f)) return v;
  const float h = std::sqrt(v.x * v.x + v.z * v.z);
  float e = std::atan2(v.y, h) * kRadToDeg;
  if (e > _maxThrowAngle) {
    e = _maxThrowAngle;
  } else if (e < _minThrowAngle) {
    e = _minThrowAngle;
  }
  // A vertical velocity has no horizontal heading, so both parts are 0 instead of a division by
  // zero.
  const float ux = h > 0.00001f ? v.x / h : 0.0f;
  const float uz = h > 0.00001f ? v.z / h : 0.0f;
  const float c = std::cos(e * kDegToRad);
  return engine::Vector3(c * ux, std::sin(e * kDegToRad), c * uz) * v.magnitude();
}

// Replaces the body's velocity outright, so its earlier motion is not added. In 2D the z part is
// dropped for the body, but listeners receive the full vector.
void ThrowInput::ApplyThrow(const engine::Vector3& v) {
  if (_physicsMode == PhysicsMode::Physics3D) {
    if (engine::RigidBody* b = _rigidbody.Get()) b->SetVelocity(v);
  } else if (engine::RigidBody2D* b = _rigidbody2D.Get()) {
    b->SetVelocity(engine::Vector2(v.x, v.y));
  }
  _onThrow.Invoke(v, v.magnitude());
}

// Motion under constant acceleration, without drag. With an upward speed of 10 and gravity of -10,
// the height after 1 second is 10 - 5 = 5.
engine::Vector3 ThrowInput::CalculateTrajectoryPoint(const engine::Vector3& start, const engine::Vector3& velocity,
                                                     const engine::Vector3& gravity, float time) {
  return start + velocity * time + gravity * (time * time * 0.5f);
}

void ThrowInput::UpdateTrajectoryPreview() {
  engine::LineRenderer* line = _trajectoryLineRenderer.Get();
  if (!line) return;
  const engine::Vector3 v = CalculateThrowVelocity();
  // The comparison is with the square, so speeds below 0.01 hide the line; it comes back as soon
  // as the pointer moves fast enough.
  if (v.sqrMagnitude() < 0.0001f) {
    line->SetEnabled(false);
    return;
  }
  line->SetEnabled(true);
  const engine::Vector3 p0 = Transform().position();
  const engine::Vector2 g2 = Gravity2D();
  const engine::Vector3 g = _physicsMode == PhysicsMode::Physics3D ? Gravity3D() : engine::Vector3(0.0f, g2.y, 0.0f);
  const int count = std::max(_trajectoryPoints, 0);
  if (line->PositionCount() != count) line->SetPositionCount(count);
  // One point has no flight to divide: it shows the start.
  const float step = count > 1 ? _trajectoryDuration / static_cast<float>(count - 1) : 0.0f;
  // The points include both ends of the flight: 30 points over 3 seconds lie 3 / 29, about 0.103
  // seconds, apart, and the last falls at 3 seconds.
  for (int i = 0; i < count; ++i) line->SetPosition(i, CalculateTrajectoryPoint(p0, v, g, step * static_cast<float>(i)));
}

}  // namespace CoreModules::InputManagerSystem::Pointer
