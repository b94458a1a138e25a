/*
 * Turns the throw component's events into three object behaviours. Subscription follows the
 * enabled state: enabling binds the handlers to the current throw source and remembers it,
 * disabling unbinds from that remembered source. A throw then drives the rest: the ball falls
 * until a timer puts it back, the grenade runs a coroutine that ends in its own destruction, and
 * the slingshot hides the band it otherwise redraws per update. The ball and the grenade hold a
 * flag that makes further throws do nothing while one is in progress.
 */
#include "samples/input/handling/ThrowSamples.h"

#include <array>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

// --- basketball ------------------------------------------------------------------------------

void BasketballThrow::OnStart() {
  if (!_throwInput) _throwInput = Sibling<ThrowInput>(*this);  // heard from the next enabling
  _rb = Sibling<engine::RigidBody>(*this);
  // Without this the ball would drop before anyone touched it; OnThrow turns gravity back on.
  if (engine::RigidBody* rb = _rb.Get()) rb->SetUseGravity(false);
  _resetPosition = Transform().position();
}

// _listening holds the source that was really bound, so a _throwInput reassigned while enabled
// doesn't leave the old source with live handlers. A filled _listening also stops a second
// enabling call from binding twice.
void BasketballThrow::Listen(bool on) {
  if (on) {
    ThrowInput* t = _throwInput.Get();
    if (!t || _listening) return;
    Bind(t->OnDragStart(), this, &BasketballThrow::OnDragStart, true);
    Bind(t->OnThrow(), this, &BasketballThrow::OnThrow, true);
    _listening = _throwInput;
  } else {
    if (ThrowInput* t = _listening.Get()) {
      Bind(t->OnDragStart(), this, &BasketballThrow::OnDragStart, false);
      Bind(t->OnThrow(), this, &BasketballThrow::OnThrow, false);
    }
    // Cleared even when the source is already gone, so the next enabling can bind afresh.
    _listening = {};
  }
}

void BasketballThrow::OnThrow(engine::Vector3, float) {
  // A throw in mid-flight is dropped, so one flight has one reset timer and one BallThrown note.
  if (_isThrown) return;
  _isThrown = true;
  if (engine::RigidBody* rb = _rb.Get()) rb->SetUseGravity(true);
  Invoke("ResetBall", _resetDelay, [this] { ResetBall(); });
  Samples::Note("BallThrown");
}

void BasketballThrow::ResetBall() {
  _isThrown = false;
  if (engine::RigidBody* rb = _rb.Get()) {
    rb->SetUseGravity(false);
    // Both velocities are cleared, or the ball would leave its start again with the speed and spin
    // of the fall.
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
  }
  // The rotation becomes identity, whatever rotation the ball had at the start.
  Transform().SetPositionAndRotation(_resetPosition, engine::Quaternion::identity());
  Samples::Note("BallReset");
}

// --- grenade ---------------------------------------------------------------------------------

void GrenadeToss::Listen(bool on) {
  if (on) {
    ThrowInput* t = _throwInput.Get();
    if (!t || _listening) return;
    Bind(t->OnThrow(), this, &GrenadeToss::TossGrenade, true);
    _listening = _throwInput;
  } else {
    if (ThrowInput* t = _listening.Get()) Bind(t->OnThrow(), this, &GrenadeToss::TossGrenade, false);
    _listening = {};
  }
}

void GrenadeToss::TossGrenade(engine::Vector3, float) {
  // The flag isn't lowered again: the first throw decides when the fuse ends, and later ones can't
  // start a second coroutine.
  if (_isLive) return;
  _isLive = true;
  StartRoutine(Fuse());
}

engine::Routine GrenadeToss::Fuse() {
  co_await engine::WaitSeconds(_fuseTime);
  Explode();
}

void GrenadeToss::Explode() {
  // Read when the fuse has run out, so the blast is centred where the grenade is by then and not
  // where it was thrown.
  const engine::Vector3 at = Transform().position();
  if (const engine::Object* effect = _explosionEffect.Get()) {
    engine::Object::Instantiate(*effect, at, engine::Quaternion::identity());
  }
  if (auto* world = engine::PhysicsWorld::CurrentOrNull()) {
    // Room for 64 colliders; n tells how many slots were filled, and the loop reads no further.
    std::array<engine::Collider*, 64> hits{};
    const int n = world->OverlapSphere(at, _explosionRadius, hits);
    // One push per collider whose own object carries the body, on purpose: a body with
    // two colliders is pushed twice, a child collider without its own body not at all.
    for (int i = 0; i < n; ++i) {
      if (engine::RigidBody* body = hits[static_cast<std::size_t>(i)]->Owner().GetComponent<engine::RigidBody>()) {
        body->AddExplosionForce(_explosionForce, at, _explosionRadius, 0.0f, engine::ForceMode::Force);
        Samples::Note("Pushed", 0.0, body->Owner().Name());
      }
    }
  }
  Samples::Note("Exploded");
  // Comes last, since the steps above still work from this object.
  engine::Object::Destroy(Owner());
}

// --- slingshot -------------------------------------------------------------------------------

void SlingshotMechanic::OnStart() {
  if (!_throwInput) _throwInput = Sibling<ThrowInput>(*this);  // heard from the next enabling
  if (!_centerPoint) {
    // With no centre assigned, the parent serves as the band's fixed end; a stone without a parent
    // leaves it empty and OnUpdate draws nothing.
    if (engine::Transform* parent = Transform().parent()) _centerPoint = parent->Owner().GetHandle();
  }
  _initialPos = Transform().position();
}

void SlingshotMechanic::Listen(bool on) {
  if (on) {
    ThrowInput* t = _throwInput.Get();
    if (!t || _listening) return;
    Bind(t->OnDragging(), this, &SlingshotMechanic::OnDragging, true);
    Bind(t->OnThrow(), this, &SlingshotMechanic::OnThrow, true);
    Bind(t->OnThrowCancelled(), this, &SlingshotMechanic::OnReset, true);
    _listening = _throwInput;
  } else {
    if (ThrowInput* t = _listening.Get()) {
      Bind(t->OnDragging(), this, &SlingshotMechanic::OnDragging, false);
      Bind(t->OnThrow(), this, &SlingshotMechanic::OnThrow, false);
      Bind(t->OnThrowCancelled(), this, &SlingshotMechanic::OnReset, false);
    }
    _listening = {};
  }
}

void SlingshotMechanic::OnUpdate() {
  engine::LineRenderer* band = _rubberBand.Get();
  const engine::Object* centre = _centerPoint.Get();
  if (!band || !centre) return;
  // Points 0 and 1 are written below, so the line needs at least two; a longer line keeps its
  // further points.
  if (band->PositionCount() < 2) band->SetPositionCount(2);
  band->SetPosition(0, centre->Transform().position());
  band->SetPosition(1, Transform().position());
}

void SlingshotMechanic::OnThrow(engine::Vector3, float) {
  if (engine::LineRenderer* band = _rubberBand.Get()) band->SetEnabled(false);
}

// Runs on a cancelled throw only. It also shows the band again, which OnThrow may have hidden.
void SlingshotMechanic::OnReset() {
  Transform().SetPosition(_initialPos);
  if (engine::LineRenderer* band = _rubberBand.Get()) band->SetEnabled(true);
}

}  // namespace CoreModules::InputManagerSystem::Examples
