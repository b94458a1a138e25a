#pragma once
// A convex collider: the convex hull of a point cloud in the object's space (a convex mesh
// collider), rounded by a 0.01 margin. An empty point list leaves it without a shape and
// logs a warning.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class ConvexHullCollider : public Collider {
 public:
  const std::vector<Vector3>& Points() const { return points_; }
  void SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    ShapeChanged();
  }
  Shape Describe() const override {
    Shape s;
    s.kind = Shape::Kind::ConvexHull;
    s.points = points_;
    return s;
  }

 private:
  std::vector<Vector3> points_;
};

}  // namespace engine
