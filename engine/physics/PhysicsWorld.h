#pragma once
// The 3D physics world of a runtime: settings, the layer collision matrix, stepping and
// scene queries. Reach it with PhysicsWorld::Current() (or
// Runtime::Current().Extension<PhysicsWorld>()); bodies and colliders join it when their
// components are enabled. Main thread only. See engine/physics/README.md.

#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Joint;
class RigidBody;

namespace physics_detail {
struct BodyRec;
struct ColliderRec;
struct JointRec;
}  // namespace physics_detail

class PhysicsWorld final : public RuntimeExtension {
 public:
  // The defaults a new world starts with and RestoreDefaults returns to.
  static constexpr float DefaultGravityY = -9.81f;
  static constexpr int DefaultSolverIterationCount = 6;
  static constexpr int DefaultSolverVelocityIterationCount = 1;
  static constexpr float DefaultSleepThresholdValue = 0.005f;
  static constexpr float DefaultBounceThresholdValue = 2.0f;
  static constexpr float DefaultContactOffsetValue = 0.01f;
  static constexpr float DefaultMaxAngularSpeedValue = 7.0f;
  static constexpr float DefaultMaxDepenetrationSpeedValue = 10.0f;
  static constexpr float SleepDelaySeconds = 0.4f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current runtime's world (created on first use).
  static PhysicsWorld& Current();
  // The current runtime's world when one exists; never creates one.
  static PhysicsWorld* CurrentOrNull();

  // --- settings -----------------------------------------------------------------------
  Vector3 Gravity() const;
  void SetGravity(const Vector3& gravity);
  int DefaultSolverIterations() const;
  void SetDefaultSolverIterations(int iterations);  // at least 1
  int DefaultSolverVelocityIterations() const;
  void SetDefaultSolverVelocityIterations(int iterations);  // at least 1
  // Mass-normalised kinetic energy below which a body may sleep.
  float SleepThreshold() const;
  void SetSleepThreshold(float threshold);
  // Closing speed below which contacts do not bounce.
  float BounceThreshold() const;
  void SetBounceThreshold(float speed);
  float DefaultContactOffset() const;
  void SetDefaultContactOffset(float offset);
  float DefaultMaxAngularSpeed() const;
  void SetDefaultMaxAngularSpeed(float radiansPerSecond);
  float DefaultMaxDepenetrationSpeed() const;
  void SetDefaultMaxDepenetrationSpeed(float speed);
  bool QueriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  // Every setting above back to its documented default.
  void RestoreDefaults();

  // --- layers -------------------------------------------------------------------------
  // All 32 x 32 pairs collide until told otherwise.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  std::uint32_t LayerCollisionMask(int layer) const;

  // --- simulation ---------------------------------------------------------------------
  engine::SimulationMode SimulationMode() const;
  void SetSimulationMode(engine::SimulationMode mode);
  // One step of dt now, in any mode: transform sync, the step, contact notices. Components'
  // physics-step calls do not run. Refused (logged) while a step or its dispatch runs.
  void Simulate(float dt);
  // Transform edits reach the world now (they otherwise do at the next step), and the
  // broadphase bounds of moved colliders are refreshed.
  void SyncTransforms();
  // While one lives, a body that would be built again (switched on, turned kinematic or
  // dynamic, a collider joining or leaving, a new mass) leaves the world at once and is built
  // once, as it then stands, when the last one ends, or sooner at a step, a sync or a query.
  // Meanwhile its pose and velocities read and write as usual; it meets nothing.
  class DeferredBuilds {
   public:
    explicit DeferredBuilds(PhysicsWorld* world);
    ~DeferredBuilds();
    DeferredBuilds(const DeferredBuilds&) = delete;
    DeferredBuilds& operator=(const DeferredBuilds&) = delete;

   private:
    PhysicsWorld* world_;
  };
  std::uint64_t StepCount() const;
  // What the last step worked on: moving bodies awake, contact manifolds and their points.
  struct Activity {
    int activeBodies = 0;
    int manifolds = 0;
    int contacts = 0;
  };
  Activity CurrentActivity() const;
  // True while Simulate runs (other physics hooks may use it to stay out of scripted steps).
  bool InScriptedStep() const;

  // --- queries ------------------------------------------------------------------------
  // Queries see the world as last stepped or synced. Results go into the caller's buffers;
  // hits beyond a buffer's capacity are dropped (cast buffers keep the nearest hits and are
  // sorted by distance). Nothing allocates per query.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
               std::uint32_t layerMask = Layers::DefaultRayMask, QueryTriggers triggers = QueryTriggers::UseGlobal);
  int RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                 float maxDistance = Infinity, std::uint32_t layerMask = Layers::DefaultRayMask,
                 QueryTriggers triggers = QueryTriggers::UseGlobal);
  bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                std::uint32_t layerMask = Layers::DefaultRayMask, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Colliders the sphere already overlaps at the origin are reported at distance 0, with
  // the normal opposite to the direction and the point on the collider nearest the origin.
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                  float maxDistance = Infinity, std::uint32_t layerMask = Layers::DefaultRayMask,
                  QueryTriggers triggers = QueryTriggers::UseGlobal);
  int SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, std::span<RaycastHit> results,
                    float maxDistance = Infinity, std::uint32_t layerMask = Layers::DefaultRayMask,
                    QueryTriggers triggers = QueryTriggers::UseGlobal);
  int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                    std::uint32_t layerMask = Layers::Everything, QueryTriggers triggers = QueryTriggers::UseGlobal);
  int OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                 const Quaternion& rotation = Quaternion::identity(), std::uint32_t layerMask = Layers::Everything,
                 QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Picks by body the colliders a filtered overlap goes on to test (null: a collider without one).
  class BodyFilter {
   public:
    virtual ~BodyFilter() = default;
    virtual bool Keeps(const RigidBody* body) const = 0;
  };
  // OverlapBox's answer without the colliders whose body `keep` refuses, asked before their
  // shape tests: a caller that would drop them saves the tests. Only kept ones fill the buffer.
  int OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                 const Quaternion& rotation, std::uint32_t layerMask, QueryTriggers triggers, const BodyFilter& keep);
  bool CheckSphere(const Vector3& center, float radius, std::uint32_t layerMask = Layers::Everything,
                   QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Whether collider a placed at (positionA, rotationA) overlaps collider b at (positionB,
  // rotationB); the poses are those of the colliders' transforms. On overlap, moving a by
  // direction * distance separates them.
  bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                          const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                          Vector3& direction, float& distance);
  // ComputePenetration's answer alone, which is cheaper to find than the depth.
  bool CheckPenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA, const Collider& b,
                        const Vector3& positionB, const Quaternion& rotationB);
  // Brings the query structures up to date as every query does first. A caller that skips a
  // query whose answer it knows calls this instead, so the world evolves as if it had asked.
  void PrepareQueries();

  struct Impl;

 private:
  friend class RigidBody;
  friend class Collider;
  friend class Joint;
  friend class HingeJoint;

  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body, bool notify = true);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider, bool notify = true);
  void ColliderChanged(Collider& collider, bool shapeChanged);
  void ColliderFilterChanged(Collider& collider);
  void BodyRebuild(physics_detail::BodyRec& rec);
  void BodyFilterChanged(physics_detail::BodyRec& rec);
  void BodyKinematicChanged(physics_detail::BodyRec& rec);
  void BodyInterpolationChanged(physics_detail::BodyRec& rec);
  void BodySleepThresholdChanged(physics_detail::BodyRec& rec);
  void BodySettingsChanged(physics_detail::BodyRec& rec);
  void BodyTeleported(physics_detail::BodyRec& rec);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  void JointChanged(Joint& joint);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
