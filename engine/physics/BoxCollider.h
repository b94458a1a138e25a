#pragma once
// A box collider: size and centre in the object's space, scaled with the object.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 Size() const { return size_; }
  void SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
  }
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
  }
  Shape Describe() const override {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
  }

 private:
  Vector3 size_{1.0f, 1.0f, 1.0f};
  Vector3 center_;
};

}  // namespace engine
