#pragma once
// The base of 2D colliders, in the object's x-y plane. A collider belongs to the nearest
// RigidBody2D on its object or an ancestor; without one it is static.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class RigidBody2D;
class PhysicsWorld2D;

namespace physics_detail {
struct Collider2DRec;
}

class Collider2D : public Component {
 public:
  struct Shape {
    enum class Kind { Circle, Box, Polygon, Edge };
    Kind kind = Kind::Box;
    Vector2 offset;
    Vector2 size{1.0f, 1.0f};  // box
    float radius = 0.5f;       // circle
    std::span<const Vector2> points;  // polygon (convex, 3 to 8 points) or edge chain (2 or more)
  };

  ~Collider2D() override;

  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  RigidBody2D* AttachedBody() const;
  bool InWorld() const;
  // Whether the world point lies inside the collider as the world last placed it.
  bool OverlapPoint(const Vector2& point) const;

  virtual Shape Describe() const = 0;

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D& other);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void ShapeChanged();

 private:
  friend class PhysicsWorld2D;

  bool trigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  Fresh<physics_detail::Collider2DRec*> rec_;
};

}  // namespace engine
