#pragma once
// An open chain of line segments through two or more points in the object's x-y plane.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& Points() const { return points_; }
  void SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
  }
  Vector2 Offset() const { return offset_; }
  void SetOffset(const Vector2& offset) {
    offset_ = offset;
    ShapeChanged();
  }
  Shape Describe() const override {
    Shape s;
    s.kind = Shape::Kind::Edge;
    s.points = points_;
    s.offset = offset_;
    return s;
  }

 private:
  std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
  Vector2 offset_;
};

}  // namespace engine
