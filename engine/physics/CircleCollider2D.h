#pragma once
// A circle collider; the radius scales with the larger of the object's x and y scale.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  Vector2 Offset() const { return offset_; }
  void SetOffset(const Vector2& offset) {
    offset_ = offset;
    ShapeChanged();
  }
  Shape Describe() const override {
    Shape s;
    s.kind = Shape::Kind::Circle;
    s.radius = radius_;
    s.offset = offset_;
    return s;
  }

 private:
  float radius_ = 0.5f;
  Vector2 offset_;
};

}  // namespace engine
