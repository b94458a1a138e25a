#pragma once
// A convex polygon collider of 3 to 8 points in the object's x-y plane. Other point counts
// leave it without a shape and log a warning.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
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
    s.kind = Shape::Kind::Polygon;
    s.points = points_;
    s.offset = offset_;
    return s;
  }

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  Vector2 offset_;
};

}  // namespace engine
