#pragma once
// A capsule collider along one of the object's axes.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  // Total height, caps included; a height below twice the radius makes a sphere.
  float Height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    ShapeChanged();
  }
  // 0 x, 1 y, 2 z; anything else reads as y.
  int Direction() const { return axis_; }
  void SetDirection(int axis) {
    axis_ = axis < 0 || axis > 2 ? 1 : axis;
    ShapeChanged();
  }
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
  }
  Shape Describe() const override {
    Shape s;
    s.kind = Shape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.axis = axis_;
    return s;
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int axis_ = 1;
  Vector3 center_;
};

}  // namespace engine
