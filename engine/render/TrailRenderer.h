#pragma once
// A trail behind a moving object. Once a frame, after the late calls, it drops points
// older than `time` seconds (scaled time) and, while emitting, adds the object's position
// when it has moved at least `minVertexDistance` from the newest point. Points are in
// world space, oldest first.

#include <vector>

#include "engine/render/LineRenderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  struct Point {
    Vector3 position;
    float stamp = 0.0f;  // scaled time it was added
  };

  LineStyle style;
  float time = 5.0f;
  float minVertexDistance = 0.1f;
  bool emitting = true;

  int PositionCount() const { return static_cast<int>(points_->size()); }
  Vector3 GetPosition(int index) const;  // zero out of range
  const std::vector<Point>& Points() const { return *points_; }
  void Clear() { points_->clear(); }
  // Runs once a frame; public for tests that drive it by hand.
  void Advance(float now);

  Bounds WorldBounds() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Fresh<std::vector<Point>> points_;
};

}  // namespace engine
