#pragma once
// A box collider in the object's x-y plane, scaled with the object.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 Size() const { return size_; }
  void SetSize(const Vector2& size) {
    size_ = size;
    ShapeChanged();
  }
  Vector2 Offset() const { return offset_; }
  void SetOffset(const Vector2& offset) {
    offset_ = offset;
    ShapeChanged();
  }
  Shape Describe() const override {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.size = size_;
    s.offset = offset_;
    return s;
  }

 private:
  Vector2 size_{1.0f, 1.0f};
  Vector2 offset_;
};

}  // namespace engine
