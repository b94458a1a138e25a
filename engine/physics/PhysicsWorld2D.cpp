// The 2D world: construction, settings, stepping and registration of bodies and colliders.

#include "engine/physics/PhysicsWorld2DImpl.h"

namespace engine {

// Carries out the removals that RemoveBody and RemoveCollider put off because a step or a dispatch
// was running.
void PhysicsWorld2D::Impl::ProcessPending() {
  pending.Drain([this](auto* b) { RemoveBodyNow(b); }, [this](auto* c) { RemoveColliderNow(c); });
}

void PhysicsWorld2D::Impl::Step(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative steps; stepCount
  // then stays as it was.
  if (!(dt > 0)) return;
  // While this is set, Simulate refuses, SyncTransforms returns at once and removals are deferred,
  // so the records walked below stay alive.
  stepping = true;
  ProcessPending();
  Sync(true);
  // A kinematic body's own velocities, set aside while borrowed ones carry it to its move target.
  struct Saved {
    Body2DRec* body;
    b2Vec2 velocity;
    float angular;
  };
  std::vector<Saved> restore;
  for (auto& bp : bodies) {
    Body2DRec& b = *bp;
    if (b.leaving || !b.body || !(b.hasMovePosition || b.hasMoveRotation)) continue;
    const b2Vec2 target = b.hasMovePosition ? ToB2(b.movePosition) : b.body->GetPosition();
    const float angle = b.hasMoveRotation ? b.moveRotation : b.body->GetAngle();
    if (b.body->GetType() == b2_kinematicBody) {
      restore.push_back({&b, b.body->GetLinearVelocity(), b.body->GetAngularVelocity()});
      // The velocity that covers the remaining gap in exactly one step: with dt 0.02, a target 0.1
      // m away gives 5 m/s. Moving by velocity rather than by SetTransform lets the solver push
      // bodies in the way. An axis without a request has no gap, so it gets zero velocity for this
      // step.
      b.body->SetLinearVelocity((1.0f / dt) * (target - b.body->GetPosition()));
      b.body->SetAngularVelocity((angle - b.body->GetAngle()) / dt);
    } else {
      // Other bodies are placed on the target directly and keep their velocity. SetTransform does
      // not wake a body, and the write-back below skips sleeping ones, so it is woken here.
      b.body->SetTransform(target, angle);
      b.body->SetAwake(true);
    }
    // A move request lasts for one step only.
    b.hasMovePosition = b.hasMoveRotation = false;
  }
  PrepareJoints();
  world->Step(dt, velocityIterations, positionIterations);
  ++stepCount;
  CheckJoints(dt);
  // Without this, a kinematic body would keep gliding at the borrowed velocity in the next step.
  for (const Saved& s : restore) {
    s.body->body->SetLinearVelocity(s.velocity);
    s.body->body->SetAngularVelocity(s.angular);
  }
  for (auto& bp : bodies) {
    Body2DRec& b = *bp;
    if (b.leaving || !b.body || !b.comp || b.body->GetType() == b2_staticBody || !b.body->IsAwake()) continue;
    Transform& t = b.comp->Owner().Transform();
    const Vector2 p = FromB2(b.body->GetPosition());
    // Only x, y and the angle about the forward axis come from the simulation. The transform keeps
    // its z, while any tilt about x or y is overwritten.
    t.SetPositionAndRotation(Vector3(p.x, p.y, t.position().z),
                             Quaternion::AngleAxis(b.body->GetAngle() * kDegrees, Vector3::forward()));
  }
  // Done after the poses are written, so the stamps already include this step's own transform
  // changes.
  for (auto& bp : bodies)
    if (!bp->leaving && bp->body && bp->comp) RecordStamps(*bp);
  // A touch stamped with the current step number is new and gets no Stay until a later step; this
  // relies on stepCount having been raised above.
  for (const Touch& t : touches)
    if (t.enteredStep != stepCount) events.push_back({Kind::Stay, t.a, t.b});
  // Cleared before the notices go out; from here on the dispatching flag is what makes Simulate
  // refuse.
  stepping = false;
  DispatchAll();
  DeliverBreaks();
}

// --- the world ------------------------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D(Runtime& runtime) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.self = this;
  m.runtime = &runtime;
  m.world = std::make_unique<b2World>(m.ToB2(m.gravity));
  m.world->SetContactListener(&m);
  m.world->SetContactFilter(&m);
  // A set bit means the two layers collide, so every pair starts out colliding.
  m.layerMasks.fill(0xFFFFFFFFu);
  // The hook captures this, so the destructor has to take it off the runtime. The mode is read at
  // each call, which lets a mode change take effect without registering again.
  m.physicsHook = runtime.AddPhysicsHook(10, [this](float dt) {
    Impl& w = *impl_;
    if (w.mode != engine::SimulationMode::Automatic) return;
    // A scripted 3D step is not a step of the 2D world.
    if (PhysicsWorld* w3 = PhysicsWorld::CurrentOrNull(); w3 && w3->InScriptedStep()) return;
    w.Step(dt);
  });
}

PhysicsWorld2D::~PhysicsWorld2D() {
  Impl& m = *impl_;
  // The stored runtime pointer is used only if that runtime is still the current one.
  if (Runtime::CurrentOrNull() == m.runtime) m.runtime->RemoveHook(m.physicsHook);
  // Box2D holds a plain pointer to the listener; it is cleared first so that the teardown below
  // raises no contact callbacks.
  m.world->SetContactListener(nullptr);
  m.DeleteJoints();
  // A component's link is cleared only if it still names this record, so a link to another record
  // survives.
  for (auto& b : m.bodies)
    if (b->comp && !b->leaving && *b->comp->rec_ == b.get()) b->comp->rec_ = nullptr;
  for (auto& c : m.colliders)
    if (c->comp && !c->leaving && *c->comp->rec_ == c.get()) c->comp->rec_ = nullptr;
  m.world.reset();
}

PhysicsWorld2D& PhysicsWorld2D::Current() { return Runtime::Current().Extension<PhysicsWorld2D>(); }

PhysicsWorld2D* PhysicsWorld2D::CurrentOrNull() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->FindExtension<PhysicsWorld2D>() : nullptr;
}

Vector2 PhysicsWorld2D::Gravity() const { return impl_->gravity; }
// The value is kept in world units and converted for Box2D, which lets SetUnitsPerMeter convert it
// again later.
void PhysicsWorld2D::SetGravity(const Vector2& gravity) {
  impl_->gravity = gravity;
  impl_->world->SetGravity(impl_->ToB2(gravity));
}

float PhysicsWorld2D::UnitsPerMeter() const { return impl_->unitsPerMeter; }
void PhysicsWorld2D::SetUnitsPerMeter(float units) {
  // The first test also catches NaN, the second infinity.
  if (!(units > 0) || !std::isfinite(units)) {
    Log::Warning("[Physics2D] Units per meter must be above 0; keeping " + std::to_string(impl_->unitsPerMeter) + ".");
    return;
  }
  if (!impl_->bodies.empty() || !impl_->colliders.empty())
    Log::Warning("[Physics2D] Units per meter changed while colliders exist; they keep their built sizes.");
  // Must be stored before the gravity is converted again. At 100 units per meter, a gravity of
  // -981 units reaches Box2D as -9.81.
  impl_->unitsPerMeter = units;
  impl_->world->SetGravity(impl_->ToB2(impl_->gravity));
}

int PhysicsWorld2D::VelocityIterations() const { return impl_->velocityIterations; }
void PhysicsWorld2D::SetVelocityIterations(int iterations) { impl_->velocityIterations = std::max(1, iterations); }
int PhysicsWorld2D::PositionIterations() const { return impl_->positionIterations; }
void PhysicsWorld2D::SetPositionIterations(int iterations) { impl_->positionIterations = std::max(1, iterations); }
bool PhysicsWorld2D::QueriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld2D::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }

// Keeps the matrix symmetric by writing both rows: ignoring layers 3 and 5 clears bit 5 of mask 3
// and bit 3 of mask 5.
void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) {
    Log::Warning("[Physics2D] IgnoreLayerCollision: layers must be in the range 0 to 31.");
    return;
  }
  auto& m = impl_->layerMasks;
  if (ignore) {
    m[layerA] &= ~Layers::Bit(layerB);
    m[layerB] &= ~Layers::Bit(layerA);
  } else {
    m[layerA] |= Layers::Bit(layerB);
    m[layerB] |= Layers::Bit(layerA);
  }
  // Box2D filters a pair when its contact is made, so existing contacts would ignore the new mask
  // unless their fixtures are refiltered.
  for (b2Body* b = impl_->world->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
  // Out-of-range layers read as not ignored, without a warning.
  if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) return false;
  return ((impl_->layerMasks[layerA] >> layerB) & 1u) == 0;
}

engine::SimulationMode PhysicsWorld2D::SimulationMode() const { return impl_->mode; }
void PhysicsWorld2D::SetSimulationMode(engine::SimulationMode mode) { impl_->mode = mode; }

void PhysicsWorld2D::Simulate(float dt) {
  // Covers calls made from notices as well as from within the step itself.
  if (impl_->stepping || impl_->dispatching) {
    Log::Error("[Physics2D] Simulate was called during a physics step; the call is ignored.");
    return;
  }
  impl_->Step(dt);
}

void PhysicsWorld2D::SyncTransforms() {
  if (impl_->stepping) return;
  impl_->Sync(!impl_->dispatching);
  impl_->DispatchAll();
}

std::uint64_t PhysicsWorld2D::StepCount() const { return impl_->stepCount; }

// --- registration -------------------------------------------------------------------------

void PhysicsWorld2D::AddBody(RigidBody2D& body) {
  Impl& m = *impl_;
  // A body that already has a record is left alone, so adding twice is harmless.
  if (*body.rec_) return;
  auto rec = std::make_unique<Body2DRec>();
  Body2DRec& b = *rec;
  b.world = this;
  b.comp = &body;
  b.handle = HandleOf(body);
  b.serial = m.nextSerial++;
  Vector2 p;
  float a;
  PlanarPose(body.Owner().Transform(), p, a);
  b2BodyDef def;
  def.type = Impl::TypeOf(body.BodyType());
  def.position = m.ToB2(p);
  def.angle = a;
  b.body = m.world->CreateBody(&def);
  // Only ownership moves into the list; the record stays at its heap address, so b remains valid.
  m.bodies.push_back(std::move(rec));
  body.rec_ = &b;
  m.ApplyBodySettings(b);
  // Colliders registered earlier, on no body or on another, move to this one if FindBodyFor now
  // picks it. Those that resolve to a different body stay where they are.
  for (Collider2D* c : body.Owner().GetComponentsInChildren<Collider2D>(false)) {
    Collider2DRec* cr = *c->rec_;
    if (!cr || cr->leaving || cr->body == &b || m.FindBodyFor(*c) != &b) continue;
    m.Detach(*cr);
    m.AttachTo(*cr, &b);
  }
  // Comes after the colliders have been attached, so that the mass is worked out with them in
  // place.
  m.ApplyMass(b);
  m.RecordStamps(b);
  m.DispatchAll();
}

void PhysicsWorld2D::RemoveBody(RigidBody2D& body, bool notify) {
  Impl& m = *impl_;
  // Null means there is nothing to do now: either no record exists or its removal waits for
  // ProcessPending.
  Body2DRec* b = TakeRecord(body.rec_, m.pending, m.dispatching || m.stepping);
  if (!b) return;
  m.RemoveBodyNow(b);
  if (notify) m.DispatchAll();
}

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
  Impl& m = *impl_;
  if (*collider.rec_) return;
  auto rec = std::make_unique<Collider2DRec>();
  Collider2DRec& c = *rec;
  c.world = this;
  c.comp = &collider;
  c.handle = HandleOf(collider);
  c.serial = m.nextSerial++;
  c.layer = collider.Owner().Layer();
  c.trigger = collider.IsTrigger();
  c.scale = collider.Owner().Transform().lossyScale();
  m.colliders.push_back(std::move(rec));
  collider.rec_ = &c;
  // May be null; the collider is attached all the same, just without a RigidBody2D behind it.
  Body2DRec* b = m.FindBodyFor(collider);
  m.AttachTo(c, b);
  c.stamp = collider.Owner().Transform().ChangeStamp();
  if (b) m.RecordStamps(*b);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider, bool notify) {
  Impl& m = *impl_;
  Collider2DRec* c = TakeRecord(collider.rec_, m.pending, m.dispatching || m.stepping);
  if (!c) return;
  m.RemoveColliderNow(c);
  if (notify) m.DispatchAll();
}

void PhysicsWorld2D::ColliderChanged(Collider2D& collider) {
  Collider2DRec* c = *collider.rec_;
  if (!c || c->leaving) return;
  // The trigger flag is copied into the record before Rebuild so that the new fixtures can use it.
  c->trigger = collider.IsTrigger();
  impl_->Rebuild(*c);
  impl_->DispatchAll();
}

void PhysicsWorld2D::BodyChanged(Body2DRec& rec) {
  if (rec.leaving || !rec.body) return;
  impl_->ApplyBodySettings(rec);
  impl_->DispatchAll();
}

// Pushes the transform's pose into Box2D at once, leaving velocities alone. The stamps are
// recorded afterwards so that the same edit does not count as a fresh change.
void PhysicsWorld2D::BodyTeleported(Body2DRec& rec) {
  if (rec.leaving || !rec.body) return;
  Vector2 p;
  float a;
  PlanarPose(rec.comp->Owner().Transform(), p, a);
  rec.body->SetTransform(impl_->ToB2(p), a);
  rec.body->SetAwake(true);
  impl_->RecordStamps(rec);
}

}  // namespace engine
