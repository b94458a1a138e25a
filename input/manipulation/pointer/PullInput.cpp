/*
 * Lets the pointer pull the object away from an anchor and launches it back toward that anchor on
 * release, like a slingshot. OnUpdate drives it all: a press on the object starts a pull, holding
 * moves the object within the distance and angle limits, and letting go or a timeout releases it.
 * UpdatePull leaves the distance and direction from which the force, the rubber band and the
 * predicted path are worked out. Release and cancel both finish in ResetPull, which clears the
 * distance they depend on.
 */
#include "input/manipulation/pointer/PullInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "input/manipulation/pointer/PointerSupport.h"

namespace CoreModules::InputManagerSystem::Pointer {

namespace {
// Degrees in a half turn divided by pi; the angle limit is kept in degrees while acos, cos and sin
// work in radians.
constexpr float kRadToDeg = 57.29577951f;
}

void PullInput::SetMaxPullDistance(float distance) {
  _maxPullDistance = std::clamp(distance, MIN_MAX_PULL_DISTANCE, MAX_MAX_PULL_DISTANCE);
}

void PullInput::SetForceMultiplier(float multiplier) {
  _forceMultiplier = std::clamp(multiplier, MIN_FORCE_MULTIPLIER, MAX_FORCE_MULTIPLIER);
}

void PullInput::SetAnchorPoint(engine::Transform* anchor) {
  _anchorPoint = anchor ? engine::Handle<engine::Transform>(anchor, anchor->Owner().GetHandle().Ref()) : engine::Handle<engine::Transform>();
  // Passing null drops the handle but keeps the last anchor position, and later fixed-anchor pulls
  // go on using it.
  if (anchor) _anchorPosition = anchor->position();
}

void PullInput::DisableGesture() {
  // Cancelled before disabling, so the object returns to where it was and listeners hear that the
  // pull is over.
  if (_isPulling) CancelPull();
  SetEnabled(false);
}

// An angle of 0 switches the limit off, since UpdatePull applies it only above 0.
void PullInput::SetMaxPullAngle(float angle) { _maxPullAngle = std::clamp(angle, 0.0f, 180.0f); }

void PullInput::SetTrajectoryPoints(int points) { _trajectoryPoints = std::clamp(points, MIN_TRAJECTORY_POINTS, MAX_TRAJECTORY_POINTS); }

void PullInput::Validate() {
  _maxPullAngle = std::clamp(_maxPullAngle, MIN_ANGLE_CONSTRAINT, MAX_ANGLE_CONSTRAINT);
  _maxPullDistance = std::clamp(_maxPullDistance, MIN_MAX_PULL_DISTANCE, MAX_MAX_PULL_DISTANCE);
  _forceMultiplier = std::clamp(_forceMultiplier, MIN_FORCE_MULTIPLIER, MAX_FORCE_MULTIPLIER);
  _autoReleaseDelay = std::clamp(_autoReleaseDelay, MIN_AUTO_RELEASE_DELAY, MAX_AUTO_RELEASE_DELAY);
  _trajectoryPoints = std::clamp(_trajectoryPoints, MIN_TRAJECTORY_POINTS, MAX_TRAJECTORY_POINTS);
}

void PullInput::OnCreate() {
  if (engine::Camera* main = engine::Camera::Main()) _mainCamera = engine::HandleOf(*main);
  _isPulling = false;
  _currentPullDistance = 0.0f;
  const engine::Transform* anchor = _anchorPoint.Get();
  // With no anchor assigned, the object's position at creation serves as the anchor.
  _anchorPosition = anchor ? anchor->position() : Transform().position();
}

void PullInput::OnStart() {
  // Looks for the body of the dimension in use, and a body that is already assigned is kept.
  if (_is2D) {
    if (!_rigidbody2D) {
      if (auto* b = GetComponent<engine::RigidBody2D>()) _rigidbody2D = engine::HandleOf(*b);
    }
  } else if (!_rigidbody) {
    if (auto* b = GetComponent<engine::RigidBody>()) _rigidbody = engine::HandleOf(*b);
  }
  if (engine::LineRenderer* line = _trajectoryRenderer.Get(); line && _showTrajectory) {
    line->SetPositionCount(_trajectoryPoints);
    line->SetEnabled(false);
  }
  if (engine::LineRenderer* band = _rubberBandRenderer.Get(); band && _showRubberBand) {
    band->SetPositionCount(2);
    band->style.startColor = band->style.endColor = _rubberBandColor;
    band->SetEnabled(false);
  }
}

void PullInput::OnUpdate() {
  const PointerPhase phase = PrimaryPointerPhase();
  const engine::Vector2 screen = PrimaryPointerPosition();
  if (phase == PointerPhase::Pressed && !_isPulling) {
    if (IsPointerOverObject(screen)) StartPull(screen);
  } else if (phase == PointerPhase::Held && _isPulling) {
    UpdatePull(screen);
  } else if (phase == PointerPhase::Released && _isPulling) {
    ReleasePull();
  }
  // Runs after the phase is handled, so a pull that ended this frame is no longer drawn.
  if (_isPulling) {
    UpdateRubberBand();
    UpdateTrajectory();
  }
  // A timeout takes the same way out as lifting the pointer, so a pull that is still too short is
  // cancelled, not launched.
  if (_autoRelease && _isPulling && engine::Time::Now() - _pullStartTime >= _autoReleaseDelay) ReleasePull();
}

bool PullInput::IsPointerOverObject(engine::Vector2 screen) const {
  const engine::Camera* camera = _mainCamera.Get();
  return _is2D ? IsPointerOver2DAlongRay(camera, screen, Owner()) : IsPointerOver3D(camera, screen, Owner(), engine::Infinity);
}

engine::Vector3 PullInput::ScreenToWorldPosition(engine::Vector2 screen) const {
  const engine::Camera* camera = _mainCamera.Get();
  const engine::Vector3 own = Transform().position();
  if (!camera) return own;
  if (_is2D) {
    engine::Vector3 p = camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0.0f));
    // The object keeps its own z, so a 2D pull does not change its depth.
    p.z = own.z;
    return p;
  }
  // When the pointer's ray misses the plane this gives back the object's own position, so the
  // object does not jump.
  return ScreenToWorldOnZPlane(*camera, screen, own);
}

void PullInput::StartPull(engine::Vector2 screen) {
  _isPulling = true;
  _pullStartTime = engine::Time::Now();
  // Kept so that CancelPull can put the object back.
  _initialObjectPosition = Transform().position();
  _currentPullPosition = _initialObjectPosition;
  // A fixed anchor is read again at each start because its transform may have moved. A dynamic
  // anchor is the point where the pointer went down. Other modes keep the anchor position they
  // had.
  if (_pullMode == PullMode::FixedAnchor) {
    if (const engine::Transform* anchor = _anchorPoint.Get()) _anchorPosition = anchor->position();
  } else if (_pullMode == PullMode::DynamicAnchor) {
    _anchorPosition = ScreenToWorldPosition(screen);
  }
  _onPullStart.Invoke();
  ShowLines(true);
}

// Returns u unchanged if it lies within _maxPullAngle of the reference, otherwise turned onto the
// edge of that cone with its length kept. The reference is the object's backward direction for a
// directional pull and world +x otherwise.
engine::Vector3 PullInput::LimitAngle(const engine::Vector3& u) const {
  const engine::Vector3 reference = _pullMode == PullMode::DirectionalPull ? -Transform().forward() : engine::Vector3(1.0f, 0.0f, 0.0f);
  const float product = u.sqrMagnitude() * reference.sqrMagnitude();
  // A pull of almost no length has no angle to measure, and going on would divide by nearly zero.
  if (product < 1e-15f) return u;
  // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp.
  const float cosine = std::clamp(engine::Vector3::Dot(u, reference) / std::sqrt(product), -1.0f, 1.0f);
  const float a = std::acos(cosine) * kRadToDeg;
  if (a <= _maxPullAngle) return u;
  // Turn u toward the reference until it lies on the cone's edge.
  const engine::Vector3 ref = SafeNormalize(reference);
  const engine::Vector3 unit = SafeNormalize(u);
  // The part of the pull at right angles to the reference, which fixes the plane to turn in. With
  // reference (1, 0, 0), u = (0, 2, 0) and a limit of 30 degrees, side is (0, 1, 0) and the result
  // is about (1.73, 1, 0), still of length 2.
  engine::Vector3 side = SafeNormalize(unit - ref * engine::Vector3::Dot(unit, ref));
  // SafeNormalize gives a length of either about 1 or 0, so 0.5 simply tells the two apart.
  if (side.sqrMagnitude() < 0.5f) return u;  // straight against the reference: no single way to turn
  const float edge = _maxPullAngle / kRadToDeg;
  return (ref * std::cos(edge) + side * std::sin(edge)) * u.magnitude();
}

void PullInput::UpdatePull(engine::Vector2 screen) {
  const engine::Vector3 p = ScreenToWorldPosition(screen);
  engine::Vector3 u = p - _anchorPosition;
  float distance = u.magnitude();
  _currentPullPosition = p;
  // The distance is limited before the angle; LimitAngle keeps the length, so its result cannot
  // exceed the maximum again. With the anchor at the origin and a maximum of 3, a pointer at (4,
  // 0, 0) puts the object at (3, 0, 0).
  if (distance > _maxPullDistance) {
    u = SafeNormalize(u) * _maxPullDistance;
    _currentPullPosition = _anchorPosition + u;
    distance = _maxPullDistance;
  }
  if (_maxPullAngle > 0.0f) {
    u = LimitAngle(u);
    _currentPullPosition = _anchorPosition + u;
    distance = u.magnitude();
  }
  _currentPullDistance = distance;
  // Points from the object back to the anchor, the way it will be launched.
  _pullDirection = SafeNormalize(-u);
  Transform().SetPosition(_currentPullPosition);
  _onPulling.Invoke(distance, _pullDirection);
}

float PullInput::CalculatePullForce() const {
  const float f = std::clamp(_currentPullDistance / _maxPullDistance, 0.0f, 1.0f);
  // Without a curve the force grows evenly with the pull: 1.5 of a maximum of 3 with a multiplier
  // of 10 gives 5.
  if (!_useForceCurve) return _forceMultiplier * f;
  return _forceCurve.Evaluate(f) * _forceMultiplier * _maxPullDistance;
}

void PullInput::ReleasePull() {
  // A click or a tiny movement counts as no pull: the object goes back and no force is applied.
  if (_currentPullDistance < MIN_PULL_DISTANCE) {
    CancelPull();
    return;
  }
  // Worked out before ResetPull, which sets the distance to zero and with it would lose the force.
  const float force = CalculatePullForce();
  const engine::Vector3 direction = _pullDirection;
  const engine::Vector3 impulse = direction * force;
  if (_is2D) {
    if (auto* b = _rigidbody2D.Get()) b->AddForce(engine::Vector2(impulse.x, impulse.y), engine::ForceMode::Impulse);
  } else if (auto* b = _rigidbody.Get()) {
    b->AddForce(impulse, engine::ForceMode::Impulse);
  }
  // Raised even when no body was found, so listeners can do the launching themselves.
  _onRelease.Invoke(force, direction);
  ResetPull();
}

void PullInput::CancelPull() {
  // Moved back first, so listeners to the cancel event find the object where the pull began.
  Transform().SetPosition(_initialObjectPosition);
  _onPullCancelled.Invoke();
  ResetPull();
}

void PullInput::ResetPull() {
  _isPulling = false;
  _currentPullDistance = 0.0f;
  ShowLines(false);
}

void PullInput::ShowLines(bool visible) {
  if (auto* band = _rubberBandRenderer.Get()) band->SetEnabled(visible);
  if (auto* line = _trajectoryRenderer.Get()) line->SetEnabled(visible);
}

void PullInput::UpdateRubberBand() {
  engine::LineRenderer* band = _rubberBandRenderer.Get();
  if (!_showRubberBand || !band) return;
  if (band->PositionCount() != 2) band->SetPositionCount(2);
  band->SetPosition(0, _anchorPosition);
  band->SetPosition(1, _currentPullPosition);
  const float t = std::clamp(_currentPullDistance / _maxPullDistance, 0.0f, 1.0f);
  // Blends from the band's own colour to red with the pull; at half the maximum distance it is
  // halfway between them.
  band->style.startColor = band->style.endColor = engine::Lerp(_rubberBandColor, engine::Color(1.0f, 0.0f, 0.0f, 1.0f), t);
}

void PullInput::UpdateTrajectory() {
  engine::LineRenderer* line = _trajectoryRenderer.Get();
  if (!_showTrajectory || !line || _trajectoryPoints < 1) return;
  if (line->PositionCount() != _trajectoryPoints) line->SetPositionCount(_trajectoryPoints);
  // The impulse is used as the starting speed, which matches a body of mass 1 launched from rest.
  const engine::Vector3 v = _pullDirection * CalculatePullForce();
  const engine::Vector2 g2 = Gravity2D();
  const engine::Vector3 g = _is2D ? engine::Vector3(g2.x, g2.y, 0.0f) : Gravity3D();
  for (int i = 0; i < _trajectoryPoints; ++i) {
    const float t = TRAJECTORY_TIME_STEP * static_cast<float>(i);
    // Start plus v t plus half g t squared, so point 0 sits on the object. With v = (5, 0, 0) and
    // gravity -9.81 in y, t = 1 lies 5 along x and about 4.9 down.
    line->SetPosition(i, _currentPullPosition + v * t + g * (t * t * 0.5f));
  }
}

}  // namespace CoreModules::InputManagerSystem::Pointer
