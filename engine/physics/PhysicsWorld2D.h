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
class RigidBody2D;

namespace physics_detail {
struct Body2DRec;
struct Collider2DRec;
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

  struct Impl;

 private:
  friend class RigidBody2D;
  friend class Collider2D;

  void AddBody(RigidBody2D& body);
  void RemoveBody(RigidBody2D& body, bool notify = true);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider, bool notify = true);
  void ColliderChanged(Collider2D& collider);
  void BodyChanged(physics_detail::Body2DRec& rec);
  void BodyTeleported(physics_detail::Body2DRec& rec);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
