// The 3D world's collision shapes: built from the colliders' descriptions and rebuilt on change.

#include <utility>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {
// A shape of type T built in `reuse` when that already holds one of the same type (a rescaled
// collider keeps its Bullet object and the pairs that point at it), else a new one.
template <class T, class... Args>
T* MakeShape(btCollisionShape* reuse, Args&&... args) {
  if (!reuse) return new T(std::forward<Args>(args)...);
  reuse->~btCollisionShape();
  return new (reuse) T(std::forward<Args>(args)...);
}

bool SameCapsuleAxis(const btCollisionShape* s, int axis) {
  return s->getShapeType() == CAPSULE_SHAPE_PROXYTYPE && static_cast<const btCapsuleShape*>(s)->getUpAxis() == axis;
}
}  // namespace

namespace physics_detail {
void ResizeBoxInPlace(btBoxShape& box, const btVector3& half) {
  // The steps of btBoxShape's constructor and setMargin, called directly: a fresh box starts
  // with Bullet's default margin, takes a safe margin for thin boxes, then ours.
  box.btConvexInternalShape::setMargin(CONVEX_DISTANCE_MARGIN);
  const btScalar m = box.btConvexInternalShape::getMargin();
  box.setImplicitShapeDimensions(half * box.getLocalScaling() - btVector3(m, m, m));
  const btScalar safe = btScalar(0.1f) * half[half.minAxis()];
  if (safe < m) box.btBoxShape::setMargin(safe);
  box.btBoxShape::setMargin(BoxMargin(half));
}
}  // namespace physics_detail

btCollisionShape* PhysicsWorld::Impl::BuildShape(const Collider& c, const Vector3& scale, btCollisionShape* reuse) {
  const Collider::Shape s = c.Describe();
  const Vector3 a(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
  btCollisionShape* shape = nullptr;
  switch (s.kind) {
    case Collider::Shape::Kind::Box: {
      const btVector3 half = BoxHalfExtents(s.size, scale);
      auto* box = MakeShape<btBoxShape>(reuse && reuse->getShapeType() == BOX_SHAPE_PROXYTYPE ? reuse : nullptr, half);
      box->setMargin(BoxMargin(half));
      shape = box;
      break;
    }
    case Collider::Shape::Kind::Sphere: {
      const float r = std::max(std::fabs(s.radius) * std::max({a.x, a.y, a.z}), 1e-4f);
      shape = MakeShape<btSphereShape>(reuse && reuse->getShapeType() == SPHERE_SHAPE_PROXYTYPE ? reuse : nullptr, r);
      break;
    }
    case Collider::Shape::Kind::Capsule: {
      const int axis = s.axis < 0 || s.axis > 2 ? 1 : s.axis;
      const float along = axis == 0 ? a.x : axis == 1 ? a.y : a.z;
      const float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
      const float r = std::max(std::fabs(s.radius) * across, 1e-4f);
      const float cylinder = std::max(0.0f, std::fabs(s.height) * along - 2.0f * r);
      btCollisionShape* same = reuse && SameCapsuleAxis(reuse, axis) ? reuse : nullptr;
      if (axis == 0)
        shape = MakeShape<btCapsuleShapeX>(same, r, cylinder);
      else if (axis == 2)
        shape = MakeShape<btCapsuleShapeZ>(same, r, cylinder);
      else
        shape = MakeShape<btCapsuleShape>(same, r, cylinder);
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

bool PhysicsWorld::Impl::ResizeColliderShape(ColliderRec& c) {
  if (!c.shape || !c.comp) return false;
  const Collider::Shape shape = c.comp->Describe();
  const Collider::Shape::Kind kind = shape.kind;
  if (kind == Collider::Shape::Kind::ConvexHull) return false;
  const int type = c.shape->getShapeType();
  if (kind == Collider::Shape::Kind::Box && type == BOX_SHAPE_PROXYTYPE) {
    // Shrinking shards resize a box each step: the box is set as a rebuild would leave it.
    ResizeBoxInPlace(*static_cast<btBoxShape*>(c.shape), BoxHalfExtents(shape.size, c.scale));
    if (c.object) ForgetBounds(c.object);
    if (c.body && c.body->body) ForgetBounds(c.body->body);
    return true;
  }
  const bool same = (kind == Collider::Shape::Kind::Box && type == BOX_SHAPE_PROXYTYPE) ||
                    (kind == Collider::Shape::Kind::Sphere && type == SPHERE_SHAPE_PROXYTYPE) ||
                    (kind == Collider::Shape::Kind::Capsule && type == CAPSULE_SHAPE_PROXYTYPE);
  if (!same) return false;
  btCollisionShape* resized = BuildShape(*c.comp, c.scale, c.shape);
  if (resized != c.shape) {  // the capsule turned to another axis: a new shape after all
    delete resized;
    return false;
  }
  TagShape(c);
  // Resized in place: the objects built on it keep their update revision.
  if (c.object) ForgetBounds(c.object);
  if (c.body && c.body->body) ForgetBounds(c.body->body);
  return true;
}

void PhysicsWorld::Impl::RebuildColliderShape(ColliderRec& c) {
  btCollisionShape* fresh = BuildShape(*c.comp, c.scale);
  if (fresh) {
    fresh->setUserPointer(&c);
    fresh->setUserIndex(c.material ? 0 : kPlainMaterialShape);
  }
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
    Unquiet(*c.body);
    if (std::find(c.body->solids.begin(), c.body->solids.end(), &c) == c.body->solids.end() && fresh)
      c.body->solids.push_back(&c);
    StampLayers(*c.body);
  }
}

}  // namespace engine
