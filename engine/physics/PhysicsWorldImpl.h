#pragma once
// Internal to the 3D world's sources (PhysicsWorld.cpp and the PhysicsShapes, PhysicsBodies,
// PhysicsContacts and PhysicsQueries files): Bullet helpers and the world's implementation.
// Game code never includes this.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletHelpers.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactNotices.h"
#include "engine/physics/PairIndex.h"
#include "engine/physics/PendingRemovals.h"
#include "engine/physics/WorldShared.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace physics_detail;

struct PhysicsWorld::Impl {
  using DynamicsWorld = physics_detail::BulletWorld;

  struct Filter final : btOverlapFilterCallback {
    Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return impl->ObjectsMayCollide(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                     static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
  };

  using StoredPoint = physics_detail::StoredPoint;
  using PairState = physics_detail::PairState;
  using NoticeKind = physics_detail::NoticeKind;
  using NoticeSide = physics_detail::NoticeSide;
  using Notice = physics_detail::Notice;

  static NoticeSide SideOf(const ColliderRec* c);
  Notice MakeNotice(NoticeKind kind, const PairState& ps) const;

  PhysicsWorld* self = nullptr;
  Runtime* runtime = nullptr;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<physics_detail::ClampingSolver> solver;
  std::unique_ptr<DynamicsWorld> world;
  Filter filter;

  Vector3 gravity{0.0f, DefaultGravityY, 0.0f};
  int solverIterations = DefaultSolverIterationCount;
  int solverVelocityIterations = DefaultSolverVelocityIterationCount;
  float sleepThreshold = DefaultSleepThresholdValue;
  float bounceThreshold = DefaultBounceThresholdValue;
  float contactOffset = DefaultContactOffsetValue;
  float maxAngularSpeed = DefaultMaxAngularSpeedValue;
  float maxDepenetrationSpeed = DefaultMaxDepenetrationSpeedValue;
  // The least depenetration limit this world's default or a body in it has had: the clamp
  // reads no body's limit for points no limit this low would clamp.
  float leastDepenetration = DefaultMaxDepenetrationSpeedValue;
  bool queriesHitTriggers = true;
  std::array<std::uint32_t, 32> layerMasks{};
  engine::SimulationMode mode = engine::SimulationMode::Automatic;

  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<std::unique_ptr<ColliderRec>> colliders;
  // Records of bodies and colliders that left, reused when they come back (pooled objects).
  std::vector<std::unique_ptr<BodyRec>> spareBodies;
  std::vector<std::unique_ptr<ColliderRec>> spareColliders;
  // Reused buffers of adding and removing bodies and of rebuilding their shapes.
  std::vector<Collider*> claimScratch;
  std::vector<ColliderRec*> attachedScratch;
  std::vector<btScalar> massScratch;
  std::vector<BodyRec*> stampScratch;  // bodies whose pose a step wrote
  std::uint32_t nextSerial = 1;

  static constexpr std::size_t ReservedPairs = 64;
  std::vector<PairState> pairs;
  PairIndex pairIndex;
  // By manifold slot: the pair its first reported point named when last walked (checked
  // before use: manifolds come, go and move between slots).
  std::vector<std::uint32_t> manifoldPairs;
  std::vector<std::vector<StoredPoint>> sparePoints;  // point buffers of ended pairs
  std::vector<Notice> notices;
  std::vector<StoredPoint> noticePoints;
  std::vector<ContactPoint> scratchContacts;
  Collision scratchCollision;  // the collision notice being delivered
  physics_detail::PendingRemovals<BodyRec, ColliderRec> pending;

  bool stepping = false;
  bool dispatching = false;
  int scripted = 0;
  std::uint64_t stepCount = 0;
  std::uint64_t stepSerial = 0;
  bool aabbsStale = false;
  // Set when a static or kinematic object may have bounds other than its pose and shape give
  // (added, proxy remade, moved or resized without an update) since the step's bounds pass
  // began; until then the pass a query needs takes every such object that never sleeps as known.
  bool boundsDirty = true;
  std::uint64_t syncedLayerEpoch = 0;  // Object::LayerEpoch() at the last transform sync

  std::vector<btCollisionShape*> graveyard;  // old shapes a body may still point at
  int deferredBuilds = 0;                    // live DeferredBuilds scopes
  std::vector<BodyRec*> pendingBuilds;       // out of the world until built
  btEmptyShape waitingShape;                 // what they hold meanwhile
  btNodeStack queryStack;
  // The ray walk sizes its stack to a fixed depth, filling every new slot, while the box walk
  // empties it: each walk keeps its own stack so the two never refill each other's.
  btNodeStack rayStack;
  // The sphere of sphere casts, given each cast's radius (a sphere shape is nothing more), so a
  // cast builds no shape.
  btSphereShape castSphere{1.0f};
  std::vector<const btCollisionObject*> candidates;

  int physicsHook = 0;
  int updateHook = 0;

  btScalar savedDeactivationTime = 0;
  ContactAddedCallback savedContactAdded = nullptr;
  btShapePairCallback savedChildPair = nullptr;
  btShapePairCallback savedChildChildPair = nullptr;

  static Impl* active;
  // --- filtering ------------------------------------------------------------------------
  bool LayersMayCollide(const ColliderRec& a, const ColliderRec& b) const;

  bool ObjectsMayCollide(const btCollisionObject* o0, const btCollisionObject* o1) const;
  // The layers the pair filter needs of an object, kept in its user index 2 (on the line the
  // filter reads for the record anyway): one collider's layer and exclusions, no collider, or
  // several (the records decide). Kept in step wherever a body's solids or a layer change.
  static int LayerSummaryOf(const ColliderRec& c);
  static int LayerSummaryOf(const BodyRec& b);
  static void StampLayers(BodyRec& b);
  static void StampLayers(ColliderRec& c);

  static bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1);

  static bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int);
  // The shape's user pointer and index for its collider (kPlainMaterialShape).
  static void TagShape(ColliderRec& c) {
    if (!c.shape) return;
    c.shape->setUserPointer(&c);
    c.shape->setUserIndex(c.material ? 0 : kPlainMaterialShape);
  }

  // Refreshing a proxy drops its broadphase pairs; the next step finds them again under
  // the current filter.
  void RefreshProxy(btCollisionObject* o);
  void RefreshBody(BodyRec& b);
  void RefreshAll();
  // --- solve-time clamp of penetration recovery -------------------------------------------
  float BodyDepenetration(const btCollisionObject* o) const;

  // What the clamp compares every point with, worked out once for the solver's manifolds.
  struct ClampFloors {
    float dt = 0;
    bool split = false;
    float splitThreshold = 0;
    float erp = 0, erpSplit = 0;  // the solver's erp, and its split impulse's
    float shallow = 0;            // the least limit's floor by the erp
    float shallowSplit = 0;       // and by the split impulse's erp
    // A point at depth d takes the split impulse's erp.
    bool Split(float d) const { return split && d <= splitThreshold; }
  };
  ClampFloors ClampFloorsFor(const btContactSolverInfo& info) const;
  // The manifold's penetration depths, as the solver is about to take them.
  void ClampDepenetration(btPersistentManifold& m, const ClampFloors& floors) const;
  // Bullet's update of every active object's bounds (the step's pass, and the one a query
  // needs after a step). A static or kinematic object whose bounds are known to be what its
  // pose and shape give keeps them: they are set again as they stand, which only moves the
  // proxy to the head of the current stage.
  void UpdateActiveBounds(bool afterStep = false);
  // Bullet's bounds of one object; a static or kinematic one is then known to have them
  // until we move or reshape it or remake its proxy (Bullet itself never moves one).
  void UpdateBounds(btCollisionObject* o);
  // UpdateBounds of an object whose pose and shape are as they were: known bounds are kept.
  void SetKnownBounds(btCollisionObject* o);
  // Setting a proxy's bounds to the ones it holds, as UpdateBounds of an unmoved object would.
  void KeepBounds(btDbvtProxy* proxy) {
    broadphase->btDbvtBroadphase::setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, dispatcher.get());
  }
  // Whether the object's record says its bounds are known: set by UpdateBounds, cleared
  // wherever its pose, shape, kind or proxy changes without one.
  static bool BoundsKnown(const btCollisionObject* o) {
    if (const BodyRec* b = BodyOf(o)) return b->boundsKnown;
    const ColliderRec* c = StandaloneOf(o);
    return c && c->boundsKnown;
  }
  // Known or not; a body's pose mark goes either way.
  static void SetBoundsKnown(btCollisionObject* o, bool known = true) {
    if (BodyRec* b = BodyOf(o)) {
      b->boundsKnown = known;
      b->poseBoundsMark = 0;
    } else if (ColliderRec* c = StandaloneOf(o)) {
      c->boundsKnown = known;
    }
  }
  static void ForgetBoundsOf(btCollisionObject* o) { SetBoundsKnown(o, false); }
  void ForgetBounds(btCollisionObject* o) {
    ForgetBoundsOf(o);
    boundsDirty = true;
  }
  // A dynamic body's record holds the mark of the step to come when its proxy was given the
  // bounds of its pose alone (its interpolation pose was the same) since the last step: that
  // step's pass takes them from the proxy and adds only the predicted pose's. Whatever moves,
  // reshapes or re-proxies a body without UpdateBounds clears it, as for known bounds. Each
  // step leaves a new mark for the next.
  std::uint64_t poseBoundsMark = 1;
  std::uint64_t poseBoundsMarked = 0;  // the last mark a body's record was given
  // Bullet's updateSingleAabb: the step's pass uses a dynamic body's marked bounds, any other
  // update marks them.
  void RefreshBounds(btCollisionObject* o, bool stepPass);
  // --- shapes ---------------------------------------------------------------------------
  // Builds in `reuse` when it holds a shape of the kind asked for.
  btCollisionShape* BuildShape(const Collider& c, const Vector3& scale, btCollisionShape* reuse = nullptr);

  // The collider's frame: its transform's pose moved to the shape's centre.
  static void ColliderFrame(const Collider& c, Vector3& p, Quaternion& q);
  // --- bodies ---------------------------------------------------------------------------
  static void PhysicsObjectPose(const BodyRec& b, Vector3& p, Quaternion& q);
  static btTransform BodyTransformFor(const BodyRec& b, const Vector3& p, const Quaternion& q);
  // Sets the centre-of-mass frame and the Bullet transforms made from it.
  static void SetPrincipal(BodyRec& b, const Vector3& p, const Quaternion& q);
  // SetPrincipal(b, Vector3(), Quaternion()), which most builds ask again of a body that has it.
  static void SetPlainPrincipal(BodyRec& b) {
    if (b.principalPlain) return;
    SetPrincipal(b, Vector3(), Quaternion());
    b.principalPlain = true;
  }

  void ApplySleepThresholds(BodyRec& b);

  void ApplyFactors(BodyRec& b);

  void ApplyCcd(BodyRec& b);

  void ApplyGravity(BodyRec& b);

  void AddToWorld(BodyRec& b);

  // (Re)builds the body's shape and mass properties from its solid colliders, keeping its
  // pose and velocities. The body leaves and rejoins the Bullet world; while builds are
  // deferred it only leaves, and joins when they are built.
  void RebuildBodyShape(BodyRec& b);
  void BuildBody(BodyRec& b, bool join);
  void DeferBuild(BodyRec& b);
  // Builds the bodies whose build was deferred, in the order they were first deferred.
  void BuildPending() {
    if (!pendingBuilds.empty()) BuildPendingNow();
  }
  void BuildPendingNow();

  // Trigger colliders of a body are separate objects placed at the body's pose.
  void FollowTriggers(BodyRec& b) {
    if (b.hasTriggers) PlaceTriggers(b);
  }
  void PlaceTriggers(BodyRec& b);

  void Teleport(BodyRec& b, const Vector3& p, const Quaternion& q);
  // The body's move goes to the pose its transform still holds (RigidBody::MoveToTransform):
  // the transform's edit travels by the move, not by a teleport.
  static bool MovesToTransform(const BodyRec& b) {
    return (b.move & kMoveToTransform) && b.transform->StampIs(b.moveStamp);
  }

  void RecordStamps(BodyRec& b) {
    b.stamp = b.transform->ChangeStamp();
    if (!b.collidersQuiet) RecordColliderStamps(b);  // else the colliders ride on its stamp
  }
  static void RecordColliderStamps(BodyRec& b);

  // Clears the body's collidersQuiet, giving its colliders their stamps (the body's).
  static void Unquiet(BodyRec& b);
  // The stamp a collider was last synced at.
  static std::uint64_t SeenStamp(const ColliderRec& c) {
    return c.body && c.body->collidersQuiet ? c.body->stamp : c.stamp;
  }

  // Whether every collider of the body rides on its transform with its stamp and has had its
  // layer compared at this epoch (those a sync passes over anyway aside).
  static bool CollidersQuiet(const BodyRec& b, std::uint64_t layerEpoch);

  // The body's own limits or the world's defaults, as its component answers them while the
  // body is in this world: the step reads the copies its record keeps.
  float MaxAngularSpeedOf(const BodyRec& b) const {
    return b.hasOwnMaxAngularSpeed ? b.ownMaxAngularSpeed : maxAngularSpeed;
  }
  float MaxDepenetrationSpeedOf(const RigidBody& rb) const {
    return rb.maxDepenetrationSpeed_ ? *rb.maxDepenetrationSpeed_ : maxDepenetrationSpeed;
  }
  // --- colliders ------------------------------------------------------------------------
  BodyRec* FindBodyFor(const Collider& c) const;
  // The same for a listed collider, from its record (the walks hold it: the component is
  // read only when the body is not on the collider's own object).
  BodyRec* FindBodyFor(const ColliderRec& c) const;

  void ComputeLocalPose(ColliderRec& c, const BodyRec& b);

  void CreateStandaloneObject(ColliderRec& c, bool followsBody);

  void DestroyStandaloneObject(ColliderRec& c);

  void AttachTo(ColliderRec& c, BodyRec* b);

  // Takes the collider out of its body or out of the world, without notices.
  void Detach(ColliderRec& c, bool rebuildBody);

  void RefreshCollider(ColliderRec& c);

  void DeleteColliderRec(ColliderRec* c);

  void DeleteBodyRec(BodyRec* b);

  // Removes a body now: its pairs end with exit notices (queued), its colliders stay in the
  // world as static colliders when they are still active, else wait for their own removal.
  void RemoveBodyNow(BodyRec* b);

  void RemoveColliderNow(ColliderRec* c);

  void ProcessPending();
  // --- transform sync -------------------------------------------------------------------
  // Picks up transform edits, layer changes, rescaling and re-parenting. `structural`
  // allows moving colliders between bodies (not while notices are being delivered).
  void SyncFromTransforms(bool structural);
  // Moves the colliders whose nearest body changed (those that moved only, as ever).
  void MoveCollidersToNearestBodies();

  // What a collider's nearest body depends on: the records (moved here wherever a record
  // comes, goes, leaves or changes body), the hierarchy (re-parenting, switching objects on
  // and off) and destroy requests. While all three hold since a sync found every listed
  // collider on its nearest body, each still is, and the sync's structural pass has nothing
  // to move.
  std::uint64_t recordsEpoch = 1;
  void RecordsChanged() { ++recordsEpoch; }
  struct NearestAsOf {
    std::uint64_t records = 0;
    std::uint64_t hierarchy = 0;
    std::uint64_t destroys = 0;
    bool operator==(const NearestAsOf&) const = default;
  };
  NearestAsOf NearestNow() const {
    return {recordsEpoch, Transform::HierarchyEpoch(), Runtime::DestroyRequestEpoch()};
  }
  NearestAsOf nearestChecked;  // records 0: not checked since

  // The colliders without a body, in the order of `colliders` (and perhaps some that got one
  // since): the sync's walk over stand-alone objects visits these only. Made again at the
  // next sync once a collider is attached to none, left detached or retired.
  std::vector<ColliderRec*> bodiless;
  bool bodilessStale = true;
  void BodilessChanged() { bodilessStale = true; }
  // A new shape for a collider after a size or scale change.
  void RebuildColliderShape(ColliderRec& c);
  // The collider's shape resized where it stands for its current scale (boxes, spheres,
  // capsules): the body keeps its place in the world and its contacts. False when it needs
  // a new shape.
  bool ResizeColliderShape(ColliderRec& c);
  // Mass, inertia, swept-sphere and sleep settings of a body whose one shape was resized.
  void RefreshMassProperties(BodyRec& b);
  // Drops the contact points of an object's manifolds, which were taken on its old size; the
  // pairs and manifolds stay and the next step finds the points again. Noted here and done for
  // every such object in one walk over the manifolds at the end of the sync
  // (ClearForgottenPoints): nothing in between reads or adds points, and clearing one manifold
  // does not depend on another.
  void ForgetContactPoints(const btCollisionObject* o);
  void ClearForgottenPoints();
  std::vector<const btCollisionObject*> forgetScratch;
  // --- stepping -------------------------------------------------------------------------
  int ChooseIterations() const;

  void PreStep(float dt);
  // Bullet's pass deriving kinematic bodies' velocities from their motion over the step.
  void SaveKinematicState(btScalar dt);
  // ChooseIterations' answer as the walk before the step finds it (at stepCount): the same
  // while no joint can wake a body before the solver runs.
  int preStepIterations = 0;
  std::uint64_t preStepIterationsAt = ~std::uint64_t{0};

  void PostStep();

  void Interpolate();
  // The bodies whose interpolation is on, in the order of `bodies`: the walk of every frame
  // visits these only. Made again when a body joins or leaves the list of bodies or turns
  // its interpolation on or off (BodiesChanged).
  std::vector<BodyRec*> interpolating;
  bool interpolatingStale = true;
  void BodiesChanged() { interpolatingStale = true; }
  // --- contacts -------------------------------------------------------------------------
  static std::uint64_t PairKey(const ColliderRec* a, const ColliderRec* b);

  PairState& FindOrAddPair(ColliderRec* a, ColliderRec* b);

  void RebuildPairIndex();

  Vector3 VelocityAt(const ColliderRec* c, const Vector3& point) const;

  // Whether any receiver of this side listens for the kind of notice.
  static bool Listens(ColliderRec* c, bool trigger);

  static bool Heard(const PairState& ps);
  // Heard as the pair's answer keeps it: whether anyone listens changes only with some
  // object's components or the records (a collider's body, a record leaving), so the walk
  // over the manifolds asks again only after one of those moved.
  // `trigger`: either of the pair's colliders is a trigger.
  bool HeardNow(PairState& ps, bool trigger) {
    const std::uint8_t kind = trigger ? 2 : 0;
    if (ps.heardAt == heardEpoch && (ps.heardAnswer & 2) == kind) return (ps.heardAnswer & 1) != 0;
    return HeardAgain(ps, kind);
  }
  bool HeardAgain(PairState& ps, std::uint8_t trigger);
  std::uint32_t heardEpoch = 1;
  std::uint64_t heardComponents = 0;  // Object::ComponentsEpoch() at heardEpoch
  std::uint64_t heardRecords = 0;     // recordsEpoch at heardEpoch

  static bool Awake(const ColliderRec* c);

  bool Reportable(const ColliderRec* a, const ColliderRec* b) const;

  void CollectContacts();

  void CompactPairs();

  // Ends every pair of a collider that leaves the world; touching ones send exit notices.
  void EndPairsOf(ColliderRec& c);

  // Notices are delivered from the snapshot built by the step; removals asked for by
  // handlers wait until every notice has been delivered, then send their own exit notices.
  void DispatchAll() {
    // Nothing to deliver, nothing waiting: a dispatch would change nothing.
    if (!notices.empty() || !pending.Empty() || !noticePoints.empty()) DispatchNow();
  }
  void DispatchNow();

  // The cached handler lists of a notice side's receivers: the collider's object and, when
  // its body sits elsewhere, the body's object. Null once the record is gone.
  static physics_detail::HandlerCache* CacheOf(Collider* c);
  static physics_detail::HandlerCache* CacheOf(RigidBody* b);

  physics_detail::HandlerCache fallbackHandlers;
  std::vector<physics_detail::HandlerList<ICollisionHandler>::Entry> collisionScratch;
  std::vector<physics_detail::HandlerList<ITriggerHandler>::Entry> triggerScratch;

  void Deliver(const Notice& n, bool secondSide);

  void Step(float dt);
  // --- joints (PhysicsJoints.cpp) ---------------------------------------------------------
  std::vector<std::unique_ptr<JointRec>> joints;
  std::vector<Handle<Joint>> brokenJoints;  // heard of after the step
  std::vector<float> brokenForces;
  // Builds missing constraints, drops stale ones, applies springs and motor settings.
  void PrepareJoints(float dt);
  // Reads what each joint applied in the step and breaks the ones above their limits.
  void CheckJoints(float dt);
  void BuildConstraint(JointRec& j, BodyRec* a, BodyRec* b);
  void DropConstraint(JointRec& j);
  void DropJointsOf(const BodyRec* b);
  void DeliverBreaks();
  void DeleteJoints();
  // --- queries --------------------------------------------------------------------------
  bool HitsTriggers(QueryTriggers q) const;

  static bool Accepts(const ColliderRec* c, std::uint32_t mask, bool triggers);

  static btTransform ColliderWorldTransform(const btCollisionObject* o, const ColliderRec* c);

  // Gathers the collision objects of the broadphase leaves a query visits, into `out`.
  struct CandidateCollector final : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    explicit CandidateCollector(std::vector<const btCollisionObject*>& list) : out(&list) { out->clear(); }
    std::vector<const btCollisionObject*>* out;
    void Process(const btDbvtNode* leaf) override {
      const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
      out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
  };

  // Runs fn(object, collider, colliderWorldTransform) for each accepted collider of each
  // collision object the box touches.
  template <class Fn>
  void ForEachInBox(const btVector3& mn, const btVector3& mx, std::uint32_t mask, bool triggers, Fn&& fn) {
    CandidateCollector collect(candidates);
    const btDbvtVolume volume = btDbvtVolume::FromMM(mn, mx);
    for (btDbvt& set : broadphase->m_sets) {
      if (set.m_root) set.collideTVNoStackAlloc(set.m_root, volume, queryStack, collect);
    }
    VisitCandidates(mask, triggers, fn);
  }

  template <class Fn>
  void ForEachOnRay(const btVector3& from, const btVector3& to, const btVector3& expand, std::uint32_t mask,
                    bool triggers, Fn&& fn) {
    CandidateCollector collect(candidates);
    btVector3 dir = to - from;
    const btScalar len = dir.length();
    if (len > 0) dir /= len;
    btVector3 inv;
    unsigned int signs[3];
    for (int k = 0; k < 3; ++k) {
      inv[k] = dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
      signs[k] = inv[k] < 0 ? 1u : 0u;
    }
    const btScalar lambda = dir.dot(to - from);
    for (btDbvt& set : broadphase->m_sets) {
      if (set.m_root)
        set.rayTestInternal(set.m_root, from, to, inv, signs, lambda, -expand, expand, rayStack, collect);
    }
    VisitCandidates(mask, triggers, fn);
  }

  template <class Fn>
  void VisitCandidates(std::uint32_t mask, bool triggers, Fn& fn) {
    for (const btCollisionObject* o : candidates) {
      if (const BodyRec* b = BodyOf(o)) {
        if (b->leaving) continue;
        for (const ColliderRec* c : b->solids)
          if (Accepts(c, mask, triggers)) fn(o, c, ColliderWorldTransform(o, c));
      } else if (const ColliderRec* c = StandaloneOf(o)) {
        if (Accepts(c, mask, triggers)) fn(o, c, o->getWorldTransform());
      }
    }
  }

  static RaycastHit MakeHit(const ColliderRec* c, const Vector3& point, const Vector3& normal, float distance);

  // Keeps the nearest hits in the buffer.
  static void Keep(std::span<RaycastHit> out, int& count, const RaycastHit& hit);

  static void SortHits(std::span<RaycastHit> hits);

  int RayQuery(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t mask,
               bool triggers, std::span<RaycastHit> out);

  int SphereQuery(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                  std::uint32_t mask, bool triggers, std::span<RaycastHit> out);

  template <class Fn>
  void OverlapQuery(const btConvexShape& shape, const btTransform& pose, std::uint32_t mask, bool triggers, Fn&& fn,
                    const BodyFilter* keep = nullptr) {
    btVector3 mn, mx;
    shape.getAabb(pose, mn, mx);
    ForEachInBox(mn, mx, mask, triggers, [&](const btCollisionObject*, const ColliderRec* c, const btTransform& t) {
      if (!c->shape->isConvex()) return;
      if (keep && !keep->Keeps(c->body ? c->body->comp : nullptr)) return;
      btVector3 cmn, cmx;
      c->shape->getAabb(t, cmn, cmx);
      if (!TestAabbAgainstAabb2(mn, mx, cmn, cmx)) return;
      const auto* other = static_cast<const btConvexShape*>(c->shape);
      const QuickAnswer quick = QuickOverlap(&shape, pose, other, t);
      if (quick == QuickAnswer::Unsure) {
        PointCollectorResult r;
        if (ConvexDistance(&shape, pose, other, t, r) && r.distance <= 0) fn(c);
      } else if (quick == QuickAnswer::Overlap) {
        fn(c);
      }
    });
  }

  int Overlap(const btConvexShape& shape, const btTransform& pose, std::span<Collider*> out, std::uint32_t mask,
              bool triggers, const BodyFilter* keep = nullptr);
  int OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                 const Quaternion& rotation, std::uint32_t layerMask, QueryTriggers triggers, const BodyFilter* keep);
};

}  // namespace engine
