#pragma once
// A sphere collider; the radius scales with the largest axis of the object's scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
  }
  Shape Describe() const override {
    Shape s;
    s.kind = Shape::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
  }

 private:
  float radius_ = 0.5f;
  Vector3 center_;
};

}  // namespace engine
