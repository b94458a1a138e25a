// The 3D world's collision shapes: built from the colliders' descriptions and rebuilt on change.

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

btCollisionShape* PhysicsWorld::Impl::BuildShape(const Collider& c, const Vector3& scale) {
  const Collider::Shape s = c.Describe();
  const Vector3 a(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
  btCollisionShape* shape = nullptr;
  switch (s.kind) {
    case Collider::Shape::Kind::Box: {
      const btVector3 half(std::max(std::fabs(s.size.x) * a.x * 0.5f, 1e-4f),
                           std::max(std::fabs(s.size.y) * a.y * 0.5f, 1e-4f),
                           std::max(std::fabs(s.size.z) * a.z * 0.5f, 1e-4f));
      auto* box = new btBoxShape(half);
      box->setMargin(std::min(kDefaultBoxMargin, 0.5f * half[half.minAxis()]));
      shape = box;
      break;
    }
    case Collider::Shape::Kind::Sphere: {
      const float r = std::max(std::fabs(s.radius) * std::max({a.x, a.y, a.z}), 1e-4f);
      shape = new btSphereShape(r);
      break;
    }
    case Collider::Shape::Kind::Capsule: {
      const int axis = s.axis < 0 || s.axis > 2 ? 1 : s.axis;
      const float along = axis == 0 ? a.x : axis == 1 ? a.y : a.z;
      const float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
      const float r = std::max(std::fabs(s.radius) * across, 1e-4f);
      const float cylinder = std::max(0.0f, std::fabs(s.height) * along - 2.0f * r);
      if (axis == 0)
        shape = new btCapsuleShapeX(r, cylinder);
      else if (axis == 2)
        shape = new btCapsuleShapeZ(r, cylinder);
      else
        shape = new btCapsuleShape(r, cylinder);
      break;
    }
    case Collider::Shape::Kind::ConvexHull: {
      if (s.points.empty()) {
        Log::Warning("[Physics] Convex hull collider '" + c.Owner().Name() + "' has no points; it has no shape.",
                     &c);
        return nullptr;
      }
      auto* hull = new btConvexHullShape();
      for (const Vector3& p : s.points) hull->addPoint(btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z), false);
      hull->recalcLocalAabb();
      hull->setMargin(kHullMargin);
      shape = hull;
      break;
    }
  }
  return shape;
}

void PhysicsWorld::Impl::ColliderFrame(const Collider& c, Vector3& p, Quaternion& q) {
  const Transform& t = c.Owner().Transform();
  p = t.TransformPoint(c.Describe().center);
  q = t.rotation();
}

void PhysicsWorld::Impl::RebuildColliderShape(ColliderRec& c) {
  btCollisionShape* fresh = BuildShape(*c.comp, c.scale);
  if (fresh) fresh->setUserPointer(&c);
  if (c.object) {
    if (fresh) {
      c.object->setCollisionShape(fresh);
      RefreshProxy(c.object);
    } else {
      EndPairsOf(c);
      DestroyStandaloneObject(c);
    }
  }
  graveyard.push_back(c.shape);
  c.shape = fresh;
  if (!c.object && fresh && !c.leaving) {
    if (!c.body) {
      CreateStandaloneObject(c, false);
    } else if (c.trigger) {
      CreateStandaloneObject(c, true);
      FollowTriggers(*c.body);
    }
  }
  if (c.body && !c.trigger) {
    if (std::find(c.body->solids.begin(), c.body->solids.end(), &c) == c.body->solids.end() && fresh)
      c.body->solids.push_back(&c);
  }
}

}  // namespace engine
