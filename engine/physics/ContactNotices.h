#pragma once
// Internal to the 3D world's sources: the world's contact pairs and the notices a step
// leaves for delivery after it. Game code never includes this.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/RigidBody.h"

namespace engine::physics_detail {

struct StoredPoint {
  Vector3 point;
  Vector3 normal;  // towards the pair's first collider
  float separation;
};

struct PairState {
  ColliderRec* a = nullptr;  // the lower serial
  ColliderRec* b = nullptr;
  std::uint64_t seenStep = 0;
  bool heard = false;  // whether a receiver listens, as found in the step of seenStep
  bool touching = false;
  bool dead = false;
  // Whether a receiver listens (bit 0) for the kind of notice (bit 1: trigger), as found at
  // Impl::heardEpoch heardAt (0: never): until that moves, asking again finds the same.
  std::uint8_t heardAnswer = 0;
  std::uint32_t heardAt = 0;
  std::vector<StoredPoint> points;
  Vector3 impulseOnA;
};

enum class NoticeKind { Enter, Stay, Exit };

// One side of a notice, by handle: records may be gone by the time it is delivered.
struct NoticeSide {
  Handle<Collider> collider;
  Handle<RigidBody> body;
  int layer = 0;
};

struct Notice {
  NoticeKind kind;
  bool trigger;
  NoticeSide a;
  NoticeSide b;
  std::size_t pointsBegin = 0;
  std::size_t pointsCount = 0;
  Vector3 relativeVelocity;  // a minus b
  Vector3 impulseOnA;
};

}  // namespace engine::physics_detail
