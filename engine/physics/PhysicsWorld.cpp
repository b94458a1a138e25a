// The 3D world: construction, settings, layers, stepping and registration of bodies and colliders.

#include <cstring>
#include <limits>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

// Finishes the removals that RemoveBody and RemoveCollider could not do at once because a step or
// a dispatch was running. Step calls it before anything else, so the sync and the solver do not
// walk records whose components have already let go of them.
void PhysicsWorld::Impl::ProcessPending() {
  pending.Drain([this](auto* b) { RemoveBodyNow(b); }, [this](auto* c) { RemoveColliderNow(c); });
}

void PhysicsWorld::Impl::Step(float dt) {
  // The negated test also turns away NaN, which a plain dt <= 0 would let through.
  if (!(dt > 0)) return;
  // While this is set, removals are queued, SyncTransforms returns at once and Simulate refuses to
  // run, so the lists walked below keep their records until the contacts are collected.
  stepping = true;
  ProcessPending();
  BuildPending();
  SyncFromTransforms(true);
  PreStep(dt);
  if (!joints.empty()) PrepareJoints(dt);
  btContactSolverInfo& info = world->getSolverInfo();
  // Has to follow PreStep: with no joints, ChooseIterations reuses the count PreStep tallied for
  // this stepCount instead of walking the bodies again.
  info.m_numIterations = ChooseIterations();
  info.m_restitutionVelocityThreshold = bounceThreshold;
  // With zero substeps Bullet takes a single step of exactly dt and carries no time over: 0.02 in
  // means 0.02 simulated. Splitting frame time into fixed steps is the runtime's work.
  world->stepSimulation(dt, 0, dt);
  // Marks compare by equality, so one increment voids them all: a body marked 7 no longer matches
  // once this reads 8, and RefreshBounds works its box out again.
  ++poseBoundsMark;  // the step moved bodies
  ++stepCount;
  if (!joints.empty()) CheckJoints(dt);
  PostStep();
  // The broadphase boxes are not brought up to the new poses here; the next PrepareQueries does
  // it, so steps with no query between them skip that work.
  aabbsStale = true;
  CollectContacts();
  // Cleared before the notices go out. From here a removal is held back by the dispatching flag
  // alone.
  stepping = false;
  DispatchAll();
  if (!brokenJoints.empty()) DeliverBreaks();
}

// Names the world constructed last. The destructor clears it only if it still names the world
// being destroyed, so an older world going away leaves a newer one's entry alone.
PhysicsWorld::Impl* PhysicsWorld::Impl::active = nullptr;

// --- the world ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Runtime& runtime) : impl_(std::make_unique<Impl>()) {
  UseBulletMemory();
  Impl& m = *impl_;
  m.collisionScratch.reserve(16);
  m.triggerScratch.reserve(16);
  m.self = this;
  m.runtime = &runtime;
  // Bullet's world keeps plain pointers to the configuration, dispatcher, broadphase and solver,
  // so they are made before it and must outlive it.
  m.config = std::make_unique<btDefaultCollisionConfiguration>();
  m.dispatcher = std::make_unique<btCollisionDispatcher>(m.config.get());
  m.broadphase = std::make_unique<btDbvtBroadphase>();
  m.solver = std::make_unique<physics_detail::ClampingSolver>(&m);
  m.world = std::make_unique<Impl::DynamicsWorld>(m.dispatcher.get(), m.broadphase.get(), m.solver.get(),
                                                  m.config.get(), &m);
  m.filter.impl = &m;
  m.world->getPairCache()->setOverlapFilterCallback(&m.filter);
  // Bullet then refreshes the boxes of active objects only; UpdateActiveBounds reads the same flag
  // to skip sleeping ones.
  m.world->setForceUpdateAllAabbs(false);
  m.world->setGravity(ToBt(m.gravity));
  // Bit n of a layer's mask means it collides with layer n, so all bits set lets every pair of
  // layers collide.
  m.layerMasks.fill(0xFFFFFFFFu);
  m.candidates.reserve(1024);
  m.queryStack.reserve(256);
  m.rayStack.reserve(256);
  m.scratchContacts.reserve(16);
  m.forgetScratch.reserve(16);
  // Contact pairs come and go with what touches; made with room for a busy scene (point
  // buffers for whole manifolds), so a new peak of touching pairs in play allocates nothing.
  m.pairs.reserve(Impl::ReservedPairs);
  m.pairIndex.Reserve(Impl::ReservedPairs);
  m.manifoldPairs.reserve(4 * Impl::ReservedPairs);
  m.sparePoints.resize(Impl::ReservedPairs);
  for (auto& points : m.sparePoints) points.reserve(4);

  // These are process-wide Bullet globals, not settings of one world, so the values found here are
  // kept for the destructor to put back. Worlds whose lives overlap must be destroyed in reverse
  // order for the values to unwind.
  m.savedDeactivationTime = gDeactivationTime;
  m.savedContactAdded = gContactAddedCallback;
  m.savedChildPair = gCompoundChildShapePairCallback;
  m.savedChildChildPair = gCompoundCompoundChildShapePairCallback;
  gDeactivationTime = SleepDelaySeconds;
  gContactAddedCallback = &Impl::ContactAdded;
  gCompoundChildShapePairCallback = &Impl::ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &Impl::ChildPairAllowed;
  Impl::active = &m;

  // In Script mode this hook does nothing by itself. Simulate raises the scripted count and then
  // runs the runtime's physics, which lets the same hook step.
  m.physicsHook = runtime.AddPhysicsHook(0, [this](float dt) {
    Impl& w = *impl_;
    if (w.mode == engine::SimulationMode::Automatic || w.scripted > 0) w.Step(dt);
  });
  m.updateHook = runtime.AddHook(FramePhase::Update, -1000, [this] { impl_->Interpolate(); });
}

PhysicsWorld::~PhysicsWorld() {
  Impl& m = *impl_;
  // Both hooks captured this world, so they must come off before it goes. The stored runtime
  // pointer is followed only while that runtime is still the current one.
  if (m.runtime && Runtime::CurrentOrNull() == m.runtime) {
    m.runtime->RemoveHook(m.physicsHook);
    m.runtime->RemoveHook(m.updateHook);
  }
  // Joints go before the bodies, since a Bullet constraint refers to the rigid bodies it connects.
  m.DeleteJoints();
  for (auto& b : m.bodies) {
    // A leaving record has already been given up by its component, so its comp is not followed.
    // The comparison keeps the component's link if it now names another record.
    if (b->comp && !b->leaving && *b->comp->rec_ == b.get()) b->comp->rec_ = nullptr;
    if (b->body) {
      if (b->body->isInWorld()) m.world->removeRigidBody(b->body);
      delete b->body;
    }
    // Bullet does not delete a body's shape along with the body, so the compound is freed
    // separately.
    delete b->compound;
  }
  // Colliders come after the bodies: a compound points at its children's shapes, and by now every
  // compound is gone.
  for (auto& c : m.colliders) {
    if (c->comp && !c->leaving && *c->comp->rec_ == c.get()) c->comp->rec_ = nullptr;
    if (c->object) {
      m.world->removeCollisionObject(c->object);
      delete c->object;
    }
    delete c->shape;
  }
  m.bodies.clear();
  m.BodiesChanged();
  m.colliders.clear();
  m.bodiless.clear();
  for (btCollisionShape* old : m.graveyard) delete old;
  m.graveyard.clear();
  // Must come before the members it points to are destroyed: Bullet's world uses its broadphase
  // and dispatcher while it is torn down.
  m.world.reset();
  if (Impl::active == &m) Impl::active = nullptr;
  gDeactivationTime = m.savedDeactivationTime;
  gContactAddedCallback = m.savedContactAdded;
  gCompoundChildShapePairCallback = m.savedChildPair;
  gCompoundCompoundChildShapePairCallback = m.savedChildChildPair;
}

PhysicsWorld& PhysicsWorld::Current() { return Runtime::Current().Extension<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::CurrentOrNull() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->FindExtension<PhysicsWorld>() : nullptr;
}

// --- settings -----------------------------------------------------------------------------

Vector3 PhysicsWorld::Gravity() const { return impl_->gravity; }
void PhysicsWorld::SetGravity(const Vector3& gravity) {
  impl_->gravity = gravity;
  impl_->world->setGravity(ToBt(gravity));
  // Each Bullet body stores its own gravity, so the new value is handed to every dynamic body that
  // uses gravity. Waking them matters too: a sleeping stack would otherwise hang where it is after
  // gravity turns.
  for (auto& b : impl_->bodies)
    if (b->body && !b->leaving && !b->kinematic && b->comp->UseGravity()) {
      b->body->setGravity(ToBt(gravity));
      b->body->activate(true);
    }
}
int PhysicsWorld::DefaultSolverIterations() const { return impl_->solverIterations; }
// Never below one, so 0 or -3 is stored as 1. ChooseIterations uses this value for bodies without
// a count of their own.
void PhysicsWorld::SetDefaultSolverIterations(int iterations) { impl_->solverIterations = std::max(1, iterations); }
int PhysicsWorld::DefaultSolverVelocityIterations() const { return impl_->solverVelocityIterations; }
void PhysicsWorld::SetDefaultSolverVelocityIterations(int iterations) {
  impl_->solverVelocityIterations = std::max(1, iterations);
}
float PhysicsWorld::SleepThreshold() const { return impl_->sleepThreshold; }
// Bodies carry their own copy of the thresholds, so a change is pushed to all of them; a negative
// value counts as 0.
void PhysicsWorld::SetSleepThreshold(float threshold) {
  impl_->sleepThreshold = std::max(0.0f, threshold);
  for (auto& b : impl_->bodies)
    if (b->body && !b->leaving) impl_->ApplySleepThresholds(*b);
}
float PhysicsWorld::BounceThreshold() const { return impl_->bounceThreshold; }
// Nothing to push here: Step copies the value into the solver settings each time, so it takes
// effect at the next step.
void PhysicsWorld::SetBounceThreshold(float speed) { impl_->bounceThreshold = std::max(0.0f, speed); }
float PhysicsWorld::DefaultContactOffset() const { return impl_->contactOffset; }
void PhysicsWorld::SetDefaultContactOffset(float offset) {
  impl_->contactOffset = std::max(0.0f, offset);
  // Records hold a copy of the offset, so each component is asked again. Leaving records are
  // skipped because their component has let go of them.
  for (auto& c : impl_->colliders)
    if (!c->leaving) c->contactOffset = c->comp->ContactOffset();
}
float PhysicsWorld::DefaultMaxAngularSpeed() const { return impl_->maxAngularSpeed; }
void PhysicsWorld::SetDefaultMaxAngularSpeed(float radiansPerSecond) {
  impl_->maxAngularSpeed = std::max(0.0f, radiansPerSecond);
}
float PhysicsWorld::DefaultMaxDepenetrationSpeed() const { return impl_->maxDepenetrationSpeed; }
void PhysicsWorld::SetDefaultMaxDepenetrationSpeed(float speed) {
  impl_->maxDepenetrationSpeed = std::max(0.0f, speed);
  // Only ever lowered here: going from a default of 2 to 10 leaves it at 2 or less. Every body
  // record holds a pointer to this one value.
  impl_->leastDepenetration = std::min(impl_->leastDepenetration, impl_->maxDepenetrationSpeed);
}
bool PhysicsWorld::QueriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }

// Goes through the setters so that existing bodies and colliders receive the values too. The
// simulation mode is left as it is.
void PhysicsWorld::RestoreDefaults() {
  SetGravity(Vector3(0.0f, DefaultGravityY, 0.0f));
  SetDefaultSolverIterations(DefaultSolverIterationCount);
  SetDefaultSolverVelocityIterations(DefaultSolverVelocityIterationCount);
  SetSleepThreshold(DefaultSleepThresholdValue);
  SetBounceThreshold(DefaultBounceThresholdValue);
  SetDefaultContactOffset(DefaultContactOffsetValue);
  SetDefaultMaxAngularSpeed(DefaultMaxAngularSpeedValue);
  SetDefaultMaxDepenetrationSpeed(DefaultMaxDepenetrationSpeedValue);
  SetQueriesHitTriggers(true);
  impl_->layerMasks.fill(0xFFFFFFFFu);
  impl_->RefreshAll();
}

// --- layers -------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) {
    Log::Warning("[Physics] IgnoreLayerCollision: layers must be in the range 0 to 31.");
    return;
  }
  auto& m = impl_->layerMasks;
  const std::uint32_t before = m[layerA] | m[layerB];
  if (ignore) {
    // The rule is kept in both masks, so either layer can be asked first: for layers 3 and 5, bit
    // 5 of mask 3 and bit 3 of mask 5 change together.
    m[layerA] &= ~Layers::Bit(layerB);
    m[layerB] &= ~Layers::Bit(layerA);
  } else {
    m[layerA] |= Layers::Bit(layerB);
    m[layerB] |= Layers::Bit(layerA);
  }
  if ((m[layerA] | m[layerB]) != before) impl_->RefreshAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) return false;
  // A set bit means the pair collides, so the answer is the inverse: with mask 3 at 0xFFFFFFDF bit
  // 5 is clear, and (3, 5) gives true.
  return ((impl_->layerMasks[layerA] >> layerB) & 1u) == 0;
}

std::uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
  return layer >= 0 && layer < Layers::Count ? impl_->layerMasks[layer] : 0u;
}

// --- simulation ---------------------------------------------------------------------------

engine::SimulationMode PhysicsWorld::SimulationMode() const { return impl_->mode; }
void PhysicsWorld::SetSimulationMode(engine::SimulationMode mode) { impl_->mode = mode; }

// Runs one step on request, in either mode. A call from inside a step, an event handler or another
// Simulate is logged and dropped, since a nested step would change the lists the outer one is
// walking.
void PhysicsWorld::Simulate(float dt) {
  Impl& m = *impl_;
  if (m.stepping || m.dispatching || m.scripted > 0) {
    Log::Error("[Physics] Simulate was called during a physics step; the call is ignored.");
    return;
  }
  if (!(dt > 0)) return;
  ++m.scripted;
  // Lowers the count on every way out, an exception included; a count left raised would block all
  // later Simulate calls.
  struct Done {
    Impl& m;
    ~Done() { --m.scripted; }
  } done{m};
  m.runtime->SimulatePhysics(dt);
}

void PhysicsWorld::SyncTransforms() {
  Impl& m = *impl_;
  if (m.stepping) return;
  m.BuildPending();
  // During a dispatch the sync is not structural: colliders re-parented by a handler stay on their
  // present body until a later sync, while poses, scales and layers are still brought up to date.
  m.SyncFromTransforms(!m.dispatching);
  m.DispatchAll();
}

std::uint64_t PhysicsWorld::StepCount() const { return impl_->stepCount; }
bool PhysicsWorld::InScriptedStep() const { return impl_->scripted > 0; }

PhysicsWorld::Activity PhysicsWorld::CurrentActivity() const {
  Activity a;
  const btCollisionObjectArray& objects = impl_->world->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    // Static and kinematic objects are left out even when awake, so the figure shows what the
    // solver really has to move.
    if (!objects[i]->isStaticOrKinematicObject() && objects[i]->isActive()) ++a.activeBodies;
  }
  btDispatcher& d = *impl_->dispatcher;
  a.manifolds = d.getNumManifolds();
  // A manifold is a pair of objects and may hold no points yet, so the two counts differ: one box
  // resting flat on a floor is typically one manifold with four contacts.
  for (int i = 0; i < a.manifolds; ++i) a.contacts += d.getManifoldByIndexInternal(i)->getNumContacts();
  return a;
}

// --- registration -------------------------------------------------------------------------

PhysicsWorld::DeferredBuilds::DeferredBuilds(PhysicsWorld* world) : world_(world) {
  if (world_) ++world_->impl_->deferredBuilds;
}

// Scopes nest by counting: with two open, closing the inner one takes the count from 2 to 1 and
// builds nothing, and the outer one builds everything. A null world makes the scope do nothing.
PhysicsWorld::DeferredBuilds::~DeferredBuilds() {
  if (world_ && --world_->impl_->deferredBuilds == 0) world_->impl_->BuildPending();
}

void PhysicsWorld::AddBody(RigidBody& body) {
  Impl& m = *impl_;
  // A component with a record is already registered, so a second call changes nothing.
  if (*body.rec_) return;
  m.RecordsChanged();
  auto rec = ReuseRecord(m.spareBodies, [](BodyRec& r) {
    // Keep the buffers; everything else starts over.
    std::vector<ColliderRec*> solids = std::move(r.solids);
    std::vector<ColliderRec*> triggers = std::move(r.triggers);
    HandlerCache handlers = std::move(r.handlers);
    std::unique_ptr<btCollisionShape> empty = std::move(r.emptyShape);
    r = BodyRec{};
    solids.clear();
    triggers.clear();
    // The lists cached in a reused record belong to the object that had it before, so only their
    // storage may be kept.
    handlers.collision.Invalidate();
    handlers.trigger.Invalidate();
    r.solids = std::move(solids);
    r.triggers = std::move(triggers);
    r.handlers = std::move(handlers);
    r.emptyShape = std::move(empty);
  });
  BodyRec& b = *rec;
  b.world = this;
  b.comp = &body;
  b.transform = &body.Owner().Transform();
  b.interpolates = body.Interpolation() == BodyInterpolation::Interpolate;
  b.handle = HandleOf(body);
  b.serial = m.nextSerial++;
  b.kinematic = body.IsKinematic();
  b.detectCollisions = body.DetectCollisions();
  // Only the owning pointer moves into the list; the record itself stays where it is, so b remains
  // valid here and in the component.
  m.bodies.push_back(std::move(rec));
  m.BodiesChanged();
  // The step's list of moved bodies grows with the list of bodies, never inside a step.
  if (m.stampScratch.capacity() < m.bodies.capacity()) m.stampScratch.reserve(m.bodies.capacity());
  body.rec_ = &b;
  b.leastDepenetration = &m.leastDepenetration;
  body.ShareStepSettings();

  // Claim the colliders that now have this body as their nearest one.
  std::vector<Collider*> found = std::move(m.claimScratch);
  found.clear();
  CollectInChildren(body.Owner(), found);
  for (Collider* c : found) {
    ColliderRec* cr = *c->rec_;
    if (!cr || cr->leaving || cr->body == &b) continue;
    // A nearer body keeps its colliders: with this body on a root and another on its child, a
    // collider below the child stays with the child's.
    if (m.FindBodyFor(*c) != &b) continue;
    // Pairs end while the collider still belongs to its old body, before Detach cuts that tie.
    m.EndPairsOf(*cr);
    m.Detach(*cr, true);
    cr->body = &b;
    m.ComputeLocalPose(*cr, b);
    if (cr->trigger) {
      b.triggers.push_back(cr);
      b.hasTriggers = true;
    } else {
      b.solids.push_back(cr);
      m.StampLayers(b);
    }
  }
  found.clear();
  m.claimScratch = std::move(found);
  // The claimed colliders were only listed above, so the compound is built once for all of them
  // rather than once per collider.
  m.RebuildBodyShape(b);
  // Triggers are no part of the body's solid shape; each needs an object of its own, which
  // FollowTriggers then places at the body.
  for (ColliderRec* t : b.triggers)
    if (t->shape && !t->object) m.CreateStandaloneObject(*t, true);
  m.FollowTriggers(b);
  // Without fresh stamps the next sync would take the new body for one that was moved and teleport
  // it.
  m.RecordStamps(b);
  // Listed now, so the first notice in play finds its lists made.
  b.handlers.collision.Of(body.Owner());
  b.handlers.trigger.Of(body.Owner());
  m.DispatchAll();
}

void PhysicsWorld::RemoveBody(RigidBody& body, bool notify) {
  Impl& m = *impl_;
  m.RecordsChanged();  // its record leaves its component now, perhaps waiting to be removed
  BodyRec* b = TakeRecord(body.rec_, m.pending, m.dispatching || m.stepping);
  // Null means there is nothing to do now: the body had no record, or its record was queued for
  // ProcessPending.
  if (!b) return;
  m.RemoveBodyNow(b);
  if (notify) m.DispatchAll();
}

void PhysicsWorld::AddCollider(Collider& collider) {
  Impl& m = *impl_;
  if (*collider.rec_) return;
  m.RecordsChanged();
  auto rec = ReuseRecord(m.spareColliders, [](ColliderRec& r) {
    HandlerCache handlers = std::move(r.handlers);
    r = ColliderRec{};
    handlers.collision.Invalidate();
    handlers.trigger.Invalidate();
    r.handlers = std::move(handlers);
  });
  ColliderRec& c = *rec;
  c.world = this;
  c.comp = &collider;
  c.transform = &collider.Owner().Transform();
  c.handle = HandleOf(collider);
  c.serial = m.nextSerial++;
  c.layer = static_cast<std::uint8_t>(collider.Owner().Layer());
  c.excludeMask = collider.ExcludeLayers();
  c.trigger = collider.IsTrigger();
  c.contactOffset = collider.ContactOffset();
  c.material = collider.Material();
  // The scale is built into the shape, so it is remembered: the sync resizes or rebuilds only when
  // the transform's scale differs from this.
  c.scale = collider.Owner().Transform().lossyScale();
  c.shape = m.BuildShape(collider, c.scale);
  Impl::TagShape(c);
  m.colliders.push_back(std::move(rec));
  collider.rec_ = &c;
  // May be null: with no body above it the collider stands alone, and the sync looks after it
  // through the bodiless list.
  BodyRec* b = m.FindBodyFor(collider);
  m.AttachTo(c, b);
  c.stamp = c.transform->ChangeStamp();
  if (b) m.RecordStamps(*b);
  c.handlers.collision.Of(collider.Owner());
  c.handlers.trigger.Of(collider.Owner());
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool notify) {
  Impl& m = *impl_;
  m.RecordsChanged();  // its record leaves its component now, perhaps waiting to be removed
  ColliderRec* c = TakeRecord(collider.rec_, m.pending, m.dispatching || m.stepping);
  if (!c) return;
  m.RemoveColliderNow(c);
  if (notify) m.DispatchAll();
}

void PhysicsWorld::ColliderChanged(Collider& collider, bool shapeChanged) {
  Impl& m = *impl_;
  ColliderRec* c = *collider.rec_;
  if (!c || c->leaving) return;
  c->contactOffset = collider.ContactOffset();
  c->material = collider.Material();
  Impl::TagShape(*c);
  // Friction, bounciness and offset need no new shape, so the collider keeps its place and its
  // pairs.
  if (!shapeChanged && c->trigger == collider.IsTrigger()) return;
  // Trigger changes and new shapes move the collider between a body's compound and a
  // stand-alone object: take it out and put it back.
  BodyRec* b = c->body;
  m.EndPairsOf(*c);
  m.Detach(*c, true);
  c->trigger = collider.IsTrigger();
  // Only after Detach, since until then a compound or a stand-alone object could still point at
  // this shape.
  delete c->shape;
  c->shape = m.BuildShape(collider, c->scale);
  Impl::TagShape(*c);
  m.AttachTo(*c, b && !b->leaving ? b : nullptr);
  m.DispatchAll();
}

void PhysicsWorld::ColliderFilterChanged(Collider& collider) {
  ColliderRec* c = *collider.rec_;
  if (!c || c->leaving) return;
  c->excludeMask = collider.ExcludeLayers();
  impl_->StampLayers(*c);
  impl_->RefreshCollider(*c);
}

void PhysicsWorld::BodyRebuild(BodyRec& rec) {
  if (rec.leaving || !rec.body) return;
  impl_->RebuildBodyShape(rec);
}

void PhysicsWorld::BodyFilterChanged(BodyRec& rec) {
  if (rec.leaving || !rec.body) return;
  rec.detectCollisions = rec.comp->DetectCollisions();
  impl_->RefreshBody(rec);
}

void PhysicsWorld::BodyInterpolationChanged(BodyRec& rec) {
  rec.interpolates = rec.comp->Interpolation() == BodyInterpolation::Interpolate;
  impl_->BodiesChanged();
}

void PhysicsWorld::BodyKinematicChanged(BodyRec& rec) {
  if (rec.leaving || !rec.body) return;
  rec.kinematic = rec.comp->IsKinematic();
  if (rec.kinematic) {
    rec.body->setLinearVelocity(btVector3(0, 0, 0));
    rec.body->setAngularVelocity(btVector3(0, 0, 0));
  }
  // A move asked for under the old mode must not be carried out under the new one.
  rec.move = 0;
  impl_->RebuildBodyShape(rec);
  // Bullet's ordinary setActivationState will not leave the never-sleep state, so a body that was
  // kinematic has to be forced out of it or it could never fall asleep.
  if (!rec.kinematic) rec.body->forceActivationState(ACTIVE_TAG);
  rec.body->activate(true);
}

void PhysicsWorld::BodySleepThresholdChanged(BodyRec& rec) {
  if (rec.body) impl_->ApplySleepThresholds(rec);
}

void PhysicsWorld::BodySettingsChanged(BodyRec& rec) {
  if (!rec.body) return;
  impl_->ApplyCcd(rec);
  impl_->ApplyFactors(rec);
  impl_->ApplyGravity(rec);
}

void PhysicsWorld::BodyTeleported(BodyRec& rec) {
  if (!rec.body || !rec.comp) return;
  Transform& t = *rec.transform;
  impl_->Teleport(rec, t.position(), t.rotation());
  // Records the pose as already taken over, so the next sync does not teleport the body a second
  // time.
  impl_->RecordStamps(rec);
}

// Inlined into both passes' loop and UpdateBounds: it runs for every moving body twice a step.
inline void PhysicsWorld::Impl::RefreshBounds(btCollisionObject* o, bool stepPass) {
  const bool dynamic = !o->isStaticOrKinematicObject();
  if (dynamic &&
      (!world->getDispatchInfo().m_useContinuous || o->getInternalType() != btCollisionObject::CO_RIGID_BODY)) {
    // Bullet adds the interpolation pose only for rigid bodies with continuous detection on. Other
    // moving objects go to its own routine, and what was known of their bounds is dropped.
    ForgetBoundsOf(o);
    world->updateSingleAabb(o);
    return;
  }
  const btCollisionShape* shape = o->getCollisionShape();
  btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  // Widens the box by the distance at which contacts break, so pairs are found before they touch.
  // At Bullet's default of 0.02, a unit cube at the origin spans -0.52 to 0.52.
  const btScalar t = gContactBreakingThreshold;
  const btVector3 threshold(t, t, t);
  btVector3 mn, mx;
  // The step's pass reads a record only when some body was marked for this step.
  BodyRec* rec = stepPass && poseBoundsMarked != poseBoundsMark ? nullptr : BodyOf(o);
  if (stepPass && rec && rec->poseBoundsMark == poseBoundsMark) {
    // Nothing moved it since its pose's bounds were set.
    mn = proxy->m_aabbMin;
    mx = proxy->m_aabbMax;
  } else {
    shape->getAabb(o->getWorldTransform(), mn, mx);
    mn -= threshold;
    mx += threshold;
  }
  // A dynamic body's bounds also span its interpolation pose, which after a step or a teleport
  // is its pose (Bullet sets both). The step's pass comes after the step's prediction.
  const btTransform& predicted = o->getInterpolationWorldTransform();
  // When both poses match bit for bit, a second box would equal the first, so it is skipped.
  const bool poseOnly =
      !dynamic || (!stepPass && std::memcmp(&predicted, &o->getWorldTransform(), sizeof(btTransform)) == 0);
  if (!poseOnly) {
    btVector3 mn2, mx2;
    shape->getAabb(predicted, mn2, mx2);
    mn2 -= threshold;
    mx2 += threshold;
    // The result covers both boxes: a pose spanning 0 to 1 and a prediction spanning 3 to 4 give 0
    // to 4.
    mn.setMin(mn2);
    mx.setMax(mx2);
  }
  bool taken = true;
  // The limit is on the squared diagonal, so it is a million units across. NaN fails the
  // comparison as well and goes the same way as a box too large.
  if (o->isStaticObject() || (mx - mn).length2() < btScalar(1e12)) {
    broadphase->btDbvtBroadphase::setAabb(proxy, mn, mx, dispatcher.get());
  } else {
    world->updateSingleAabb(o);  // the same bounds again, and Bullet's handling of them
    taken = false;
  }
  // A step moves the body next: its mark lapses with the step.
  if (dynamic && !stepPass && rec) {
    rec->boundsKnown = false;
    // Marked only if the proxy now holds the box of the pose alone. One that also spans a
    // prediction would be too wide for the step's pass to start from.
    rec->poseBoundsMark = poseOnly && taken ? poseBoundsMark : 0;
    if (rec->poseBoundsMark) poseBoundsMarked = poseBoundsMark;
  }
}

void PhysicsWorld::Impl::UpdateBounds(btCollisionObject* o) {
  RefreshBounds(o, false);
  // Dynamic bodies had their marks set in RefreshBounds; the known flag below is for objects that
  // stay put unless someone moves them.
  if (!o->isStaticOrKinematicObject()) return;
  const auto* proxy = o->getBroadphaseHandle();
  // A kinematic object with bounds too large was taken out of the simulation instead; NaN
  // bounds would move in the tree again.
  if (o->getActivationState() != DISABLE_SIMULATION && proxy->m_aabbMin.x() <= proxy->m_aabbMax.x() &&
      proxy->m_aabbMin.y() <= proxy->m_aabbMax.y() && proxy->m_aabbMin.z() <= proxy->m_aabbMax.z())
    SetBoundsKnown(o);
  else
    ForgetBounds(o);
}

void PhysicsWorld::Impl::UpdateActiveBounds(bool afterStep) {
  btCollisionObjectArray& objects = world->getCollisionObjectArray();
  const bool all = world->getForceUpdateAllAabbs();
  // After a clean step pass an object that never sleeps and is static or kinematic was left
  // with known bounds, which the step did not move: no need to read what it knows.
  const bool trustStep = afterStep && !boundsDirty;
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* o = objects[i];
    // Sleeping objects have not moved, so their boxes still hold.
    if (!all && !o->isActive()) continue;
    if (!o->isStaticOrKinematicObject()) {
      RefreshBounds(o, !afterStep);
      continue;
    }
    auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
    // A proxy in the fixed set goes back to the dynamic one through the broadphase.
    if (proxy->stage == btDbvtBroadphase::STAGECOUNT ||
        !(trustStep ? o->getActivationState() == DISABLE_DEACTIVATION : BoundsKnown(o))) {
      UpdateBounds(o);
      continue;
    }
    KeepBounds(proxy);
  }
}

// Makes the same choice as UpdateActiveBounds for a single object: a full refresh if it is
// dynamic, its bounds are unknown or its proxy is in the fixed set.
void PhysicsWorld::Impl::SetKnownBounds(btCollisionObject* o) {
  auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
  if (!o->isStaticOrKinematicObject() || !BoundsKnown(o) || proxy->stage == btDbvtBroadphase::STAGECOUNT)
    UpdateBounds(o);
  else
    KeepBounds(proxy);
}

// Builds waiting bodies first so that queries can find them, then refreshes the boxes once if a
// step left them stale: fifty raycasts after one step pay for a single refresh.
void PhysicsWorld::PrepareQueries() {
  impl_->BuildPending();
  if (impl_->aabbsStale) {
    impl_->UpdateActiveBounds(true);
    impl_->aabbsStale = false;
  }
}

}  // namespace engine
