#pragma once
// Measures a built stage and frames it: the stage bounds (content plus a margin, widened
// for turning tables) with a vertical back plane through their centre that catches taps
// hitting nothing; the content bounds and lowest target height for the camera framing;
// the feet over their travel; the tabletops and the aim floor; and the aim bounds, the
// stage bounds widened to the camera's whole view of the back plane.

#include <limits>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/Ray.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "gameplay/levels/IAimFloor.h"

namespace Quorvel::Objects {
class BaseObject;
}

namespace Quorvel::Gameplay {

class Table;

class BoundingPlane : public engine::Component, public IAimFloor {
 public:
  float margin = 2.0f;

  BoundingPlane();
  BoundingPlane(const BoundingPlane& other);

  // Either list may be null; missing entries are skipped.
  void Fit(const std::vector<Objects::BaseObject*>* objects, const std::vector<Table*>* tables, engine::Camera* camera);
  // Rebuilds the aim bounds when fitted (after the camera framing moved the camera).
  void RefreshAimArea();
  bool TryRaycast(const engine::Ray& ray, engine::Vector3& hitPoint);
  bool TryGetAimFloorY(float& worldY) const override;
  bool TryGetTableEdgeViewportY(float& viewportY) const;

  bool IsFitted() const { return _fitted; }
  const engine::Bounds& StageBounds() const { return _stageBounds; }
  const engine::Bounds& AimBounds() const { return _aimBounds; }
  const engine::Bounds& ContentBounds() const { return _contentBounds; }
  float LowestTargetY() const { return _lowestTargetY; }
  const engine::Bounds& FootBounds() const { return _footBounds; }
  bool HasFootBounds() const { return _hasFootBounds; }
  const engine::Bounds& TableBounds() const { return _tableBounds; }
  bool HasTableBounds() const { return _hasTableBounds; }

 private:
  bool Intersect(const engine::Ray& ray, engine::Vector3& point) const;
  void RebuildAimBounds();

  engine::Vector3 _planeNormal{0.0f, 0.0f, -1.0f};
  float _planeDistance = 0.0f;
  engine::Bounds _stageBounds;
  engine::Bounds _aimBounds;
  engine::Bounds _contentBounds;
  engine::Handle<engine::Camera> _camera;
  float _fittedAspect = -1.0f;
  bool _fitted = false;
  float _lowestTargetY = -std::numeric_limits<float>::infinity();
  engine::Bounds _footBounds;
  bool _hasFootBounds = false;
  engine::Bounds _tableBounds;
  bool _hasTableBounds = false;
  float _lowestTabletopY = std::numeric_limits<float>::infinity();
};

}  // namespace Quorvel::Gameplay
