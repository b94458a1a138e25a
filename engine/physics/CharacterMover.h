#pragma once
// A character moved by code, not by forces: a kinematic capsule (a CapsuleCollider on its
// object, made when there is none) that Move(motion) sweeps through the 3D world. What it
// hits stops the part of the motion that runs into it and the rest slides along the
// surface (up to four slides per move); it ends clear of everything by SkinWidth. A move
// that ended on a surface no steeper than SlopeLimit leaves it grounded. Disabling the
// component takes its capsule out of the world and makes Move do nothing, so a disabled
// character can be teleported by its transform.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/math/Vector.h"

namespace engine {

class CapsuleCollider;
class Collider;

enum class MoverCollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline MoverCollisionFlags operator|(MoverCollisionFlags a, MoverCollisionFlags b) {
  return static_cast<MoverCollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
inline bool HasFlag(MoverCollisionFlags set, MoverCollisionFlags flag) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

class CharacterMover : public Component {
 public:
  // Capsule along the object's y axis; the centre is in the object's local space.
  float radius = 0.5f;
  float height = 2.0f;
  Vector3 center{0.0f, 1.0f, 0.0f};
  float slopeLimit = 45.0f;   // degrees; steeper surfaces are walls
  float skinWidth = 0.02f;    // the gap kept to every surface
  float minMoveDistance = 0.0f;
  std::uint32_t collisionMask = Layers::Everything;

  // Sweeps the capsule by `motion` (world units) with collide-and-slide; answers what it
  // touched. Nothing moves while the component is disabled or its object inactive.
  MoverCollisionFlags Move(const Vector3& motion);

  bool IsGrounded() const { return grounded_; }
  MoverCollisionFlags LastFlags() const { return flags_; }
  // The movement of this frame's moves so far (of the last frame that moved, before the
  // first move of a new frame) over the frame's delta; zero for a zero delta. A character
  // that moves sideways and then falls in two moves reports both.
  Vector3 Velocity() const { return velocity_; }
  // The capsule collider it moves.
  CapsuleCollider* Capsule() const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ApplyShape();
  // The nearest surface the capsule at `from` meets moving `distance` along `dir`.
  bool Sweep(const Vector3& from, const Vector3& dir, float distance, float& hitDistance, Vector3& normal);
  // Pushes the capsule at `pos` out of what it overlaps.
  void Depenetrate(Vector3& pos);
  bool IsOwn(const Collider* c) const;

  Handle<CapsuleCollider> capsule_;
  bool grounded_ = false;
  MoverCollisionFlags flags_ = MoverCollisionFlags::None;
  Vector3 velocity_;
  Vector3 frameMotion_;
  std::uint64_t frame_ = ~std::uint64_t{0};
};

}  // namespace engine
