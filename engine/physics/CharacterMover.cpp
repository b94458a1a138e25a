/*
 * Moves a character by sweeping its capsule through the world and writing the result straight to
 * the transform. `Move` first brings the collider in line with the public fields, then pushes the
 * capsule out of overlaps, then repeats sweep, advance and slide. `Depenetrate` and the slide loop
 * both add to `flags_`, from which the grounded state is read at the end. Velocity comes from the
 * distance really covered in the frame, not from the motion asked for.
 */
#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

namespace {
// Motion still left after the last slide is dropped, which bounds the work in a tight corner.
constexpr int kMaxSlides = 4;
constexpr float kDegToRad = 0.017453292519943295f;
}  // namespace

CapsuleCollider* CharacterMover::Capsule() const { return capsule_.Get(); }

void CharacterMover::OnCreate() {
  CapsuleCollider* c = Owner().GetComponent<CapsuleCollider>();
  if (!c) c = &Owner().AddComponent<CapsuleCollider>();
  capsule_ = HandleOf(*c);
  ApplyShape();
}

void CharacterMover::OnEnable() {
  if (CapsuleCollider* c = capsule_.Get()) c->SetEnabled(true);
}

void CharacterMover::OnDisable() {
  if (CapsuleCollider* c = capsule_.Get()) c->SetEnabled(false);
  grounded_ = false;
  velocity_ = Vector3();
  // Without this, enabling again within the same frame would add the next move to the motion from
  // before.
  frameMotion_ = Vector3();
}

void CharacterMover::ApplyShape() {
  CapsuleCollider* c = capsule_.Get();
  if (!c) return;
  // The floor keeps the radius above zero, since `Sweep` divides by the same value.
  const float r = std::max(radius, 0.001f);
  // The setters tell the world of a shape change even for an equal value, so each is called only
  // on a real difference.
  if (c->Radius() != r) c->SetRadius(r);
  if (c->Height() != std::max(height, 2.0f * r)) c->SetHeight(std::max(height, 2.0f * r));
  if (c->Direction() != 1) c->SetDirection(1);
  if (!(c->Center() == center)) c->SetCenter(center);
}

bool CharacterMover::IsOwn(const Collider* c) const { return c && c == capsule_.Get(); }

bool CharacterMover::Sweep(const Vector3& from, const Vector3& dir, float distance, float& hitDistance,
                           Vector3& normal) {
  PhysicsWorld& world = PhysicsWorld::Current();
  const float r = std::max(radius, 0.001f);
  // Radius 0.5 and height 2 give half 0.5 and three spheres, centred 0.5 below, at and 0.5 above
  // the capsule's centre. A height under twice the radius gives half 0 and two spheres at one
  // spot.
  const float half = std::max(height * 0.5f - r, 0.0f);
  // Spheres no further apart than the radius cover the capsule's side.
  const int spheres = std::max(2, static_cast<int>(std::ceil(2.0f * half / r)) + 1);
  const Vector3 base = from + center;
  std::array<RaycastHit, 16> hits;
  bool found = false;
  // With no hit the caller gets the full distance back and `normal` stays untouched.
  hitDistance = distance;
  for (int i = 0; i < spheres; ++i) {
    const float t = spheres == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(spheres - 1);
    const Vector3 origin = base + Vector3(0.0f, -half + 2.0f * half * t, 0.0f);
    const int n = world.SphereCastAll(origin, r, dir, hits, distance, collisionMask, QueryTriggers::Ignore);
    for (int k = 0; k < n; ++k) {
      const RaycastHit& h = hits[static_cast<std::size_t>(k)];
      if (IsOwn(h.collider)) continue;
      Vector3 nrm = h.normal;
      if (h.distance <= 0.0f) {
        // Touching at the start: the real surface normal decides whether it blocks.
        Vector3 sep;
        float depth = 0.0f;
        const Object& other = h.collider->Owner();
        if (!capsule_ || !world.ComputePenetration(*capsule_, from, Owner().Transform().rotation(), *h.collider,
                                                   other.Transform().position(), other.Transform().rotation(), sep,
                                                   depth))
          continue;
        // On a floor `sep` is (0, 1, 0): walking along (1, 0, 0) gives 0 and is let through,
        // moving down gives -1 and blocks. Without this test, touching the floor would stop every
        // step at distance 0.
        if (Vector3::Dot(sep, dir) >= -1e-4f) continue;  // moving away or along it
        nrm = sep;
      }
      if (!found || h.distance < hitDistance) {
        hitDistance = h.distance;
        normal = nrm;
        found = true;
      }
    }
  }
  return found;
}

void CharacterMover::Depenetrate(Vector3& pos) {
  CapsuleCollider* own = capsule_.Get();
  if (!own) return;
  PhysicsWorld& world = PhysicsWorld::Current();
  const float r = std::max(radius, 0.001f);
  // This box only gathers candidates; ComputePenetration then decides with the capsule itself.
  const Vector3 half(r + skinWidth, std::max(height * 0.5f, r) + skinWidth, r + skinWidth);
  std::array<Collider*, 16> near{};
  // A push out of one collider can end inside another, so the neighbours are gathered a second
  // time from the new position.
  for (int pass = 0; pass < 2; ++pass) {
    const int n = world.OverlapBox(pos + center, half, near, Quaternion::identity(), collisionMask, QueryTriggers::Ignore);
    bool moved = false;
    for (int i = 0; i < n; ++i) {
      Collider* c = near[static_cast<std::size_t>(i)];
      if (!c || IsOwn(c)) continue;
      Vector3 dir;
      float depth = 0.0f;
      if (world.ComputePenetration(*own, pos, Owner().Transform().rotation(), *c, c->Owner().Transform().position(),
                                   c->Owner().Transform().rotation(), dir, depth) &&
          depth > 0.0f) {
        // Later colliders in this pass are tested from the moved position. A depth of 0.1 with a
        // skin of 0.02 moves the capsule by 0.11.
        pos += dir * (depth + skinWidth * 0.5f);
        moved = true;
        if (dir.y > std::cos(slopeLimit * kDegToRad)) flags_ = flags_ | MoverCollisionFlags::Below;
      }
    }
    if (!moved) break;
  }
}

MoverCollisionFlags CharacterMover::Move(const Vector3& motion) {
  if (!IsActiveAndEnabled() || !capsule_) return MoverCollisionFlags::None;
  // A NaN or infinity would end up in the transform, so the call is dropped and the previous
  // move's flags are returned.
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) return flags_;
  ApplyShape();
  PhysicsWorld& world = PhysicsWorld::Current();
  world.SyncTransforms();
  // Must be cleared before `Depenetrate`, which may already add Below.
  flags_ = MoverCollisionFlags::None;
  const Vector3 start = Owner().Transform().position();
  Vector3 pos = start;
  Depenetrate(pos);
  const float walkable = std::cos(slopeLimit * kDegToRad);
  Vector3 remaining = motion;
  if (remaining.magnitude() >= minMoveDistance) {
    for (int slide = 0; slide < kMaxSlides; ++slide) {
      const float dist = remaining.magnitude();
      // Also catches zero motion, which passes the test above when minMoveDistance is 0 and would
      // divide by zero below.
      if (dist < 1e-6f) break;
      const Vector3 dir = remaining / dist;
      float hitDistance = 0.0f;
      Vector3 normal;
      // The cast reaches a skin width further than the motion, so a surface just past its end
      // still keeps its gap.
      if (!Sweep(pos, dir, dist + skinWidth, hitDistance, normal)) {
        pos = pos + remaining;
        break;
      }
      // For dist 1 and skin 0.02, a hit at 0.5 advances 0.48 and leaves 0.52; a hit at 0.01
      // advances 0 rather than backwards.
      const float advance = std::clamp(hitDistance - skinWidth, 0.0f, dist);
      pos += dir * advance;
      if (normal.y > walkable) flags_ = flags_ | MoverCollisionFlags::Below;
      else if (normal.y < -walkable) flags_ = flags_ | MoverCollisionFlags::Above;
      else flags_ = flags_ | MoverCollisionFlags::Sides;
      remaining = dir * (dist - advance);
      // Taking out the part along the normal turns (0.3, -0.4, 0) on a flat floor into (0.3, 0,
      // 0).
      remaining = Vector3(remaining - normal * Vector3::Dot(remaining, normal));  // slide along the surface
    }
  }
  Owner().Transform().SetPosition(pos);
  grounded_ = HasFlag(flags_, MoverCollisionFlags::Below);
  const std::uint64_t frame = Time::FrameCount();
  if (frame != frame_) {
    frame_ = frame;
    frameMotion_ = Vector3();
  }
  // Measured from `start`, so a push out of an overlap counts as motion too.
  frameMotion_ = frameMotion_ + (pos - start);
  const float dt = Time::DeltaTime();
  velocity_ = dt > 0.0f ? frameMotion_ / dt : Vector3();
  return flags_;
}

}  // namespace engine
