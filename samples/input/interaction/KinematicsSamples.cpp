/*
 * Turns the primary pointer's press, hold and release into tracked motion, and that motion into
 * readouts, throws, swipes and glides. In each sample a press starts a fresh track, held frames
 * feed it and a release ends it. The FingerKinematics samples only look for a tracker on their own
 * object, and must read from it before RemoveFingerData; the others find or add a
 * VelocityTrackerInput, and the glide and the throw read its velocity after StopTracking. The Note
 * calls leave the records that the scene scripts check.
 */
#include "samples/input/interaction/KinematicsSamples.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/interaction/InteractionSupport.h"

namespace Samples::Interaction {

using engine::Vector2;
using engine::Vector3;

namespace {

// Picks the tracker in order of preference: the one already set if it is alive, then one on the
// owner, and last a newly added one. A tracker assigned by a scene therefore wins.
template <class T>
engine::Handle<T> OwnOrAdded(engine::Object& owner, const engine::Handle<T>& set) {
  if (set.Get()) return set;
  if (T* own = owner.GetComponent<T>()) return engine::HandleOf(*own);
  return engine::HandleOf(owner.AddComponent<T>());
}

// The object a ray from the main camera through the pointer hits first, or null.
engine::Object* ObjectUnderPointer() {
  engine::Camera* camera = engine::Camera::Main();
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  if (!camera || !world) return nullptr;
  const Vector2 p = PointerPosition();
  const engine::Ray ray = camera->ScreenPointToRay({p.x, p.y, 0.0f});
  engine::RaycastHit hit;
  return world->Raycast(ray.origin, ray.direction, hit) ? hit.object : nullptr;
}

}  // namespace

// ---- BasicKinematicsExample -------------------------------------------------------------

void BasicKinematicsExample::OnCreate() {
  // The lookup happens only here, so the tracker must be on the object before this runs; without
  // it OnUpdate does nothing.
  if (auto* k = Owner().GetComponent<FingerKinematics>()) _kinematics = engine::HandleOf(*k);
}

void BasicKinematicsExample::OnUpdate() {
  FingerKinematics* k = _kinematics.Get();
  if (!k) return;
  if (PointerPressed()) {
    _activeFingerId = 0;
    _isDragging = true;
    // Clearing the finger first keeps samples of the previous stroke out of the new one's speed.
    k->RemoveFingerData(0);
    k->UpdateFingerKinematics(0, PointerPosition());
  } else if (PointerHeld() && _isDragging) {
    // Fed before the readout is refreshed, so the figures include this frame's position.
    k->UpdateFingerKinematics(_activeFingerId, PointerPosition());
    RefreshReadout();
  } else if (PointerReleased()) {
    _isDragging = false;
    k->RemoveFingerData(_activeFingerId);
    ResetReadout();
  }
}

// Needs both the label and the tracker; if either is gone, no speed is noted and the arrow is left
// as it was.
void BasicKinematicsExample::RefreshReadout() {
  engine::UiText* text = _debugText.Get();
  FingerKinematics* k = _kinematics.Get();
  if (!text || !k) return;
  const float speed = k->GetSpeed(_activeFingerId);
  const Vector2 velocity = k->GetSmoothedVelocity(_activeFingerId, 5);
  const Vector2 acceleration = k->GetSmoothedAcceleration(_activeFingerId, 5);
  text->text = engine::Format("<b>Finger ID:</b> {0}\n", _activeFingerId) + engine::Format("<b>Speed:</b> {0:F0} px/s\n", speed) +
               engine::Format("<b>Velocity:</b> {0}\n", velocity) + engine::Format("<b>Acceleration:</b> {0}", acceleration);
  Note("ReadoutSpeed", speed);
  engine::Object* indicator = _velocityIndicator.Get();
  // At 10 px/s or less the direction is hardly defined, so the arrow keeps its last angle instead
  // of jittering.
  if (indicator && speed > 10.0f) {
    // Zero degrees points right: a velocity of (300, 0) gives 0 and (0, 300) gives 90.
    const float angle = std::atan2(velocity.y, velocity.x) * engine::Rad2Deg;
    indicator->Transform().SetRotation(engine::Quaternion::Euler({0.0f, 0.0f, angle}));
    indicator->SetActive(true);
  }
}

void BasicKinematicsExample::ResetReadout() {
  if (engine::UiText* text = _debugText.Get()) text->text = "Drag to see kinematics data...";
  if (engine::Object* indicator = _velocityIndicator.Get()) indicator->SetActive(false);
}

// ---- ThrowingMechanic -------------------------------------------------------------------

void ThrowingMechanic::OnCreate() {
  if (auto* k = Owner().GetComponent<FingerKinematics>()) _kinematics = engine::HandleOf(*k);
}

// Runs at the start and again 2 s after each throw. A copy is made only if there is no current
// body or it is more than 1 unit from the spawn point; a ball dropped 0.8 units away is kept and
// made ready again.
void ThrowingMechanic::SpawnNewObject() {
  engine::Object* templ = _objectToThrow.Get();
  engine::Object* spawn = _spawnPoint.Get();
  if (!templ || !spawn) return;
  const Vector3 at = spawn->Transform().position();
  engine::RigidBody* current = _currentObject.Get();
  if (!current || engine::Distance(current->Transform().position(), at) > 1.0f) {
    engine::Object& copy = engine::Object::Instantiate(*templ, at, engine::Quaternion::identity());
    current = copy.GetComponent<engine::RigidBody>();
    _currentObject = current ? engine::HandleOf(*current) : engine::Handle<engine::RigidBody>();
    Note("ObjectSpawned");
  }
  // Kinematic, so the ball waits to be picked up instead of falling.
  if (current) current->SetKinematic(true);
}

void ThrowingMechanic::OnUpdate() {
  FingerKinematics* k = _kinematics.Get();
  engine::RigidBody* body = _currentObject.Get();
  if (PointerPressed()) {
    // The body is tested first, so a ray that hits nothing cannot pass for a hit on a missing
    // body.
    if (body && ObjectUnderPointer() == &body->Owner()) {
      _isHolding = true;
      body->SetKinematic(true);
      if (k) {
        k->RemoveFingerData(_fingerId);
        k->UpdateFingerKinematics(_fingerId, PointerPosition());
      }
    }
  } else if (PointerHeld() && _isHolding && body) {
    if (k) k->UpdateFingerKinematics(_fingerId, PointerPosition());
    // Depth 10 from a camera at z = -10, as PixelCamera sets it, is the plane z = 0.
    const Vector3 target = ScreenToWorld(PointerPosition(), 10.0f);
    const Vector3 p = body->Transform().position();
    // Covers a share of the remaining distance each frame, about a third at 60 frames a second.
    // The cap of 1 makes any frame longer than 50 ms land on the target instead of overshooting
    // it.
    body->Transform().SetPosition(engine::Lerp(p, target, std::min(1.0f, engine::Time::DeltaTime() * 20.0f)));
  } else if (PointerReleased() && _isHolding) {
    Throw();
  }
}

// If the held body has vanished, this still ends the hold, drops the finger's data and schedules
// the next spawn. Without a tracker the throw has only its upward part.
void ThrowingMechanic::Throw() {
  _isHolding = false;
  FingerKinematics* k = _kinematics.Get();
  if (engine::RigidBody* body = _currentObject.Get()) {
    // Must come before the force and the torque, since a kinematic body does not respond to them.
    body->SetKinematic(false);
    const Vector2 v = k ? k->GetSmoothedVelocity(_fingerId, 5) : Vector2();
    // Upward finger speed drives the ball both up and away. With the default settings, (0, 1000)
    // px/s gives y = 2 + 1000 * 0.01 * 0.5 = 7 and z = 10.
    const Vector3 impulse(v.x * _forceMultiplier, _upwardModifier + v.y * _forceMultiplier * 0.5f, v.y * _forceMultiplier);
    body->AddForce(impulse, engine::ForceMode::Impulse);
    body->AddTorque(engine::Random::Default().InsideUnitSphere() * 10.0f, engine::ForceMode::Impulse);
    Note("Thrown", impulse.magnitude());
  }
  if (k) k->RemoveFingerData(_fingerId);
  Invoke("SpawnNewObject", 2.0f, [this] { SpawnNewObject(); });
}

// ---- SwipeDetector ----------------------------------------------------------------------

void SwipeDetector::OnCreate() {
  if (auto* k = Owner().GetComponent<FingerKinematics>()) _kinematics = engine::HandleOf(*k);
}

void SwipeDetector::OnUpdate() {
  FingerKinematics* k = _kinematics.Get();
  if (!k) return;
  if (PointerPressed()) {
    _startPos = PointerPosition();
    _startTime = engine::Time::Now();
    k->RemoveFingerData(_fingerId);
    k->UpdateFingerKinematics(_fingerId, _startPos);
  } else if (PointerHeld()) {
    k->UpdateFingerKinematics(_fingerId, PointerPosition());
  } else if (PointerReleased()) {
    // The speed has to be read before the finger's data is removed on the next line.
    DetectSwipe(PointerPosition());
    k->RemoveFingerData(_fingerId);
  }
}

// Judges a stroke by its two end points and its final speed; the path between does not count. A
// stroke of (300, 0) at 3000 px/s passes both default limits and raises OnSwipeRight, while the
// same stroke at 300 px/s raises nothing.
void SwipeDetector::DetectSwipe(Vector2 endPosition) {
  FingerKinematics* k = _kinematics.Get();
  const Vector2 delta = endPosition - _startPos;
  const float distance = delta.magnitude();
  // The speed of the last sample fed before this release.
  const float speed = k ? k->GetSpeed(_fingerId) : 0.0f;
  // The last test matters when the minimum distance is set to 0: it keeps a stroke of no length
  // from being divided by zero below.
  if (distance < _minSwipeDistance || speed < _minSwipeSpeed || distance <= 0.0f) return;
  const Vector2 d = delta / distance;
  // An exact diagonal counts as vertical, because the comparison is strict.
  if (std::abs(d.x) > std::abs(d.y)) {
    (d.x > 0.0f ? OnSwipeRight : OnSwipeLeft).Invoke();
  } else {
    (d.y > 0.0f ? OnSwipeUp : OnSwipeDown).Invoke();
  }
}

// ---- InertiaScrollExample ---------------------------------------------------------------

void InertiaScrollExample::OnCreate() { _tracker = OwnOrAdded(Owner(), _tracker); }

void InertiaScrollExample::OnUpdate() {
  VelocityTrackerInput* tracker = _tracker.Get();
  if (!tracker) return;
  if (PointerPressed()) {
    _isDragging = true;
    // A press stops a running glide at once; the object then stays put until the release.
    _velocity = Vector3();
    tracker->StartTracking(PointerPosition());
  } else if (PointerHeld() && _isDragging) {
    tracker->UpdatePosition(PointerPosition());
  } else if (PointerReleased() && _isDragging) {
    _isDragging = false;
    tracker->StopTracking();
    // Converts pixels to units at 100 to one, so 2000 px/s becomes 20 units/s.
    const Vector2 v = tracker->CurrentVelocity() * 0.01f;
    _velocity = Vector3(v.x, v.y, 0.0f);
    Note("GlideStarted", _velocity.magnitude());
  }
  // Stands apart from the chain above, so the glide begins in the release frame itself. A squared
  // speed of 0.1 is about 0.32 units/s, below which the object no longer moves.
  if (!_isDragging && _velocity.sqrMagnitude() > 0.1f) {
    const float dt = engine::Time::DeltaTime();
    Transform().Translate(_velocity * dt);
    // At friction 2 and 60 frames a second, each frame takes off about 3 percent: 20 units/s
    // becomes 19.3. The cap of 1 keeps a long frame from reversing the motion.
    _velocity = engine::Lerp(_velocity, Vector3(), std::min(1.0f, _friction * dt));
    if (_velocity.magnitude() < _minSpeed * 0.01f) _velocity = Vector3();
  }
}

// ---- MovementPredictor ------------------------------------------------------------------

void MovementPredictor::OnCreate() { _tracker = OwnOrAdded(Owner(), _tracker); }

Vector3 MovementPredictor::GetWorldPos(Vector2 screenPos) {
  Vector3 p = ScreenToWorld(screenPos, 10.0f);
  // Puts both cursors and the line in the plane z = 0, whatever the camera's distance.
  p.z = 0.0f;
  return p;
}

void MovementPredictor::OnUpdate() {
  VelocityTrackerInput* tracker = _tracker.Get();
  if (!tracker) return;
  const Vector2 p = PointerPosition();
  if (PointerPressed()) {
    tracker->StartTracking(p);
  } else if (PointerHeld()) {
    tracker->UpdatePosition(p);
  } else if (PointerReleased()) {
    tracker->StopTracking();
  }
  const Vector3 here = GetWorldPos(p);
  // The prediction is in screen pixels like the pointer, so it takes the same conversion. It is
  // drawn every frame, pressed or not.
  const Vector3 predicted = GetWorldPos(tracker->PredictedPosition());
  if (engine::Object* cursor = _cursor.Get()) cursor->Transform().SetPosition(here);
  if (engine::Object* cursor = _predictedCursor.Get()) cursor->Transform().SetPosition(predicted);
  if (engine::LineRenderer* line = _trail.Get()) {
    line->SetPositionCount(2);
    line->SetPosition(0, here);
    line->SetPosition(1, predicted);
  }
}

// ---- VelocityThrowExample ---------------------------------------------------------------

void VelocityThrowExample::OnStart() {
  if (auto* body = Owner().GetComponent<engine::RigidBody>()) {
    _rb = engine::HandleOf(*body);
    // Holds the body in place until it is thrown.
    body->SetKinematic(true);
  }
  _tracker = OwnOrAdded(Owner(), _tracker);
}

// Only the first object hit counts, so anything in front of the body blocks the grab; a miss gives
// null, which never equals the owner.
bool VelocityThrowExample::PointerOnOwnCollider() const { return ObjectUnderPointer() == &Owner(); }

// The push away from the camera grows with speed in any direction. With the defaults, (2000, 0)
// px/s gives (100, 0, 50), about 112 long, which is cut to 20 with its direction kept: roughly
// (17.9, 0, 8.9).
Vector3 VelocityThrowExample::ThrowImpulse(Vector2 v) const {
  const float m = _forceMultiplier;
  return engine::ClampMagnitude(Vector3(v.x * m, v.y * m, v.magnitude() * 0.5f * m), _maxForce);
}

void VelocityThrowExample::OnUpdate() {
  VelocityTrackerInput* tracker = _tracker.Get();
  engine::Camera* camera = engine::Camera::Main();
  if (!tracker || !camera) return;
  const Vector2 p = PointerPosition();
  if (PointerPressed() && PointerOnOwnCollider()) {
    _isDragging = true;
    // The z of this point is the body's depth from the camera. Reusing it while dragging keeps the
    // body in the plane where it was grabbed.
    _screenPoint = camera->WorldToScreenPoint(Transform().position());
    // Keeps the grabbed spot under the pointer; without the offset the body's centre would jump
    // there.
    _offset = Transform().position() - camera->ScreenToWorldPoint({p.x, p.y, _screenPoint.z});
    tracker->StartTracking(p);
  } else if (PointerHeld() && _isDragging) {
    Transform().SetPosition(camera->ScreenToWorldPoint({p.x, p.y, _screenPoint.z}) + _offset);
    tracker->UpdatePosition(p);
  } else if (PointerReleased() && _isDragging) {
    _isDragging = false;
    tracker->StopTracking();
    const Vector3 impulse = ThrowImpulse(tracker->CurrentVelocity());
    if (engine::RigidBody* body = _rb.Get()) {
      // Forces move the body only once it is no longer kinematic.
      body->SetKinematic(false);
      body->AddForce(impulse, engine::ForceMode::Impulse);
    }
    Note("VelocityThrow", impulse.magnitude());
  }
}

}  // namespace Samples::Interaction
