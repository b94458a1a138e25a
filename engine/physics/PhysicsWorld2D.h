#pragma once
// The 2D physics world of a runtime: gravity, the unit scale, a layer collision matrix,
// stepping and queries. Reach it with PhysicsWorld2D::Current(). Main thread only. See
// engine/physics/README.md.

#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider2D;
class Joint2D;
class RigidBody2D;

namespace physics_detail {
struct Body2DRec;
struct Collider2DRec;
struct Joint2DRec;
}  // namespace physics_detail

class PhysicsWorld2D final : public RuntimeExtension {
 public:
  static constexpr float DefaultGravityY = -9.81f;
  static constexpr float DefaultUnitsPerMeter = 1.0f;
  static constexpr int DefaultVelocityIterations = 8;
  static constexpr int DefaultPositionIterations = 3;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld2D(Runtime& runtime);
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  static PhysicsWorld2D& Current();
  static PhysicsWorld2D* CurrentOrNull();

  // In world units per second squared.
  Vector2 Gravity() const;
  void SetGravity(const Vector2& gravity);
  // How many world units make one simulated meter: 1 for scenes in meters, about 100 for
  // pixel-sized scenes (colliders on UI objects). Set it before adding bodies.
  float UnitsPerMeter() const;
  void SetUnitsPerMeter(float units);
  int VelocityIterations() const;
  void SetVelocityIterations(int iterations);
  int PositionIterations() const;
  void SetPositionIterations(int iterations);
  bool QueriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  engine::SimulationMode SimulationMode() const;
  void SetSimulationMode(engine::SimulationMode mode);
  // One step of dt now, trigger notices included; refused (logged) inside a step.
  void Simulate(float dt);
  void SyncTransforms();
  std::uint64_t StepCount() const;

  // The first collider containing the point, or null.
  Collider2D* OverlapPoint(const Vector2& point, std::uint32_t layerMask = Layers::Everything,
                           QueryTriggers triggers = QueryTriggers::UseGlobal);
  int OverlapPointAll(const Vector2& point, std::span<Collider2D*> results,
                      std::uint32_t layerMask = Layers::Everything, QueryTriggers triggers = QueryTriggers::UseGlobal);
  bool Raycast(const Vector2& origin, const Vector2& direction, RaycastHit2D& hit, float distance = Infinity,
               std::uint32_t layerMask = Layers::DefaultRayMask, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Sorted by distance; the nearest hits are kept when the buffer is too small.
  int RaycastAll(const Vector2& origin, const Vector2& direction, std::span<RaycastHit2D> results,
                 float distance = Infinity, std::uint32_t layerMask = Layers::DefaultRayMask,
                 QueryTriggers triggers = QueryTriggers::UseGlobal);
  int OverlapCircle(const Vector2& center, float radius, std::span<Collider2D*> results,
                    std::uint32_t layerMask = Layers::Everything, QueryTriggers triggers = QueryTriggers::UseGlobal);
  int OverlapBox(const Vector2& center, const Vector2& size, float angleDegrees, std::span<Collider2D*> results,
                 std::uint32_t layerMask = Layers::Everything, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // A circle swept from origin along direction for distance (a zero direction or distance
  // tests the circle where it stands). Colliders it already overlaps are hit at distance 0,
  // with the point at the circle's centre and the normal opposite to the direction.
  bool CircleCast(const Vector2& origin, float radius, const Vector2& direction, RaycastHit2D& hit,
                  float distance = Infinity, std::uint32_t layerMask = Layers::DefaultRayMask,
                  QueryTriggers triggers = QueryTriggers::UseGlobal);
  // A 3D ray against the 2D colliders, each standing in the plane z = its object's z: the
  // nearest collider whose shape contains the ray's crossing of that plane. Distance is
  // along the 3D ray; the normal is zero (the ray meets the plane, not an edge).
  bool GetRayIntersection(const Vector3& origin, const Vector3& direction, RaycastHit2D& hit,
                          float distance = Infinity, std::uint32_t layerMask = Layers::DefaultRayMask,
                          QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every such collider, nearest first; a full buffer keeps the nearest.
  int GetRayIntersectionAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit2D> results,
                            float distance = Infinity, std::uint32_t layerMask = Layers::DefaultRayMask,
                            QueryTriggers triggers = QueryTriggers::UseGlobal);

  struct Impl;

 private:
  friend class RigidBody2D;
  friend class Collider2D;
  friend class Joint2D;
  friend class HingeJoint2D;

  void AddBody(RigidBody2D& body);
  void RemoveBody(RigidBody2D& body, bool notify = true);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider, bool notify = true);
  void ColliderChanged(Collider2D& collider);
  void BodyChanged(physics_detail::Body2DRec& rec);
  void BodyTeleported(physics_detail::Body2DRec& rec);
  void AddJoint(Joint2D& joint);
  void RemoveJoint(Joint2D& joint);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
