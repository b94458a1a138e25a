#pragma once
// The base of 3D colliders. A collider belongs to the nearest RigidBody on its object or an
// ancestor; without one it is static. Disabling it, or deactivating its object, takes it out
// of the world.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

class RigidBody;
class PhysicsWorld;

namespace physics_detail {
struct ColliderRec;
}

class Collider : public Component {
 public:
  // The shape in the collider's own space, before the transform's scale.
  struct Shape {
    enum class Kind { Box, Sphere, Capsule, ConvexHull };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};  // box
    float radius = 0.5f;             // sphere, capsule
    float height = 2.0f;             // capsule, caps included
    int axis = 1;                    // capsule: 0 x, 1 y, 2 z
    std::span<const Vector3> points; // convex hull
  };

  ~Collider() override;

  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  // Contacts are reported once the surfaces are closer than this. Unset follows the
  // world's default.
  float ContactOffset() const;
  void SetContactOffset(float offset);
  const std::shared_ptr<PhysicsMaterial>& Material() const { return material_; }
  void SetMaterial(std::shared_ptr<PhysicsMaterial> material);
  // Layers this collider ignores, on top of the layer collision matrix.
  std::uint32_t ExcludeLayers() const { return excludeLayers_; }
  void SetExcludeLayers(std::uint32_t mask);

  // The body this collider belongs to while it is in the world.
  RigidBody* AttachedBody() const;
  bool InWorld() const;
  // World-space bounds as the world last placed the collider; empty (centred on the
  // transform) while out of the world.
  Bounds WorldBounds() const;
  Vector3 ClosestPointOnBounds(const Vector3& point) const;

  virtual Shape Describe() const = 0;

 protected:
  Collider() = default;
  Collider(const Collider& other);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Subclasses call this when a parameter of their shape changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;

  bool trigger_ = false;
  std::optional<float> contactOffset_;
  std::shared_ptr<PhysicsMaterial> material_;
  std::uint32_t excludeLayers_ = 0;
  Fresh<physics_detail::ColliderRec*> rec_;
};

}  // namespace engine
