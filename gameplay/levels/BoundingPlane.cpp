/*
 * Turns the built objects and tables into a set of boxes, then answers rays and camera queries
 * from them. Fit gathers the raw stage box, derives the feet, tabletop and content boxes from it,
 * and only then adds the margin, places the plane and builds the aim box. That order matters,
 * since the content box is a copy of the stage box before its margin. TryRaycast rebuilds the aim
 * box itself when the camera's aspect has changed, while other camera changes need RefreshAimArea.
 */
#include "gameplay/levels/BoundingPlane.h"
#include "gameplay/levels/PointBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/Table.h"

namespace Quorvel::Gameplay {

namespace {

using engine::Bounds;
using engine::Vector3;

using Box = Quorvel::Level::PointBox;

Bounds ZeroBox() { return Bounds(); }

}  // namespace

BoundingPlane::BoundingPlane() {
  _stageBounds.center = Vector3::zero();
  _stageBounds.extents = Vector3(10.0f, 10.0f, 0.5f);
  _aimBounds = _stageBounds;
}

// Only the margin is copied; a copy starts unfitted with the default bounds and needs its own Fit.
BoundingPlane::BoundingPlane(const BoundingPlane& other) : BoundingPlane() { margin = other.margin; }

void BoundingPlane::Fit(const std::vector<Objects::BaseObject*>* objects, const std::vector<Table*>* tables,
                        engine::Camera* camera) {
  _camera = camera ? engine::HandleOf(*camera) : engine::Handle<engine::Camera>();
  Box stage;
  float lowest = std::numeric_limits<float>::infinity();
  bool sawObject = false;
  if (objects) {
    for (const Objects::BaseObject* object : *objects) {
      if (!object) continue;
      sawObject = true;
      if (const engine::MeshRenderer* visual = object->Visual()) {
        const Bounds b = visual->WorldBounds();
        stage.Add(b);
        lowest = std::min(lowest, b.min().y);
      } else {
        // An object without a visual counts as a single point, so its size does not widen the
        // stage.
        const Vector3 p = object->Position();
        stage.Add(p);
        lowest = std::min(lowest, p.y);
      }
    }
  }
  if (tables) {
    for (const Table* table : *tables) {
      if (table) stage.Add(table->Transform().position());
    }
  }
  // With nothing to measure only the flags are dropped; the boxes keep their former values, so
  // read the flags first.
  if (!stage.Has()) {
    _fitted = false;
    _hasFootBounds = false;
    _hasTableBounds = false;
    return;
  }

  // Feet and tabletops, each swept over its table's travel.
  Box feet;
  Box tops;
  _lowestTabletopY = std::numeric_limits<float>::infinity();
  if (tables) {
    for (const Table* table : *tables) {
      if (!table) continue;
      Vector3 minD;
      Vector3 maxD;
      table->GetTravelRange(minD, maxD);
      const Bounds framing = table->GetFramingBounds();
      Bounds foot;
      feet.AddSwept(table->TryGetFootBounds(foot) ? foot : framing, minD, maxD);
      // A tabletop counts at the bottom of its travel: a top at y 1.0 that can sink by 0.5 gives
      // 0.5.
      _lowestTabletopY = std::min(_lowestTabletopY, framing.max().y + minD.y);
      tops.AddSwept(framing, minD, maxD);
    }
  }
  _hasFootBounds = feet.Has();
  _footBounds = feet.Has() ? feet.ToBounds() : ZeroBox();
  _hasTableBounds = tops.Has();
  _tableBounds = tops.Has() ? tops.ToBounds() : ZeroBox();

  // Content: the stage before the margin, the tabletops, and every table's largest travel
  // in each direction applied to the whole box, then the sweep of turning tables.
  Box content = stage;
  float down = 0.0f;
  if (tables) {
    Vector3 overallMin;
    Vector3 overallMax;
    for (const Table* table : *tables) {
      if (!table) continue;
      content.Add(table->GetFramingBounds());
      Vector3 minD;
      Vector3 maxD;
      table->GetTravelRange(minD, maxD);
      overallMin = Vector3(glm::min(static_cast<glm::vec3>(overallMin), static_cast<glm::vec3>(minD)));
      overallMax = Vector3(glm::max(static_cast<glm::vec3>(overallMax), static_cast<glm::vec3>(maxD)));
    }
    down = overallMin.y;
    // Every table's travel widens the whole box, not just that table's part: x from -3 to 3 with
    // an overall travel of -1 to 2 becomes -4 to 5.
    content.Min() = Vector3(content.Min() + overallMin);
    content.Max() = Vector3(content.Max() + overallMax);
    for (const Table* table : *tables) {
      if (table && table->DoesRotate()) content.SweepAbout(table->Transform().position(), true);
    }
  }
  _contentBounds = content.ToBounds();
  // Without objects there is no lowest target, and minus infinity says so; tables alone do not set
  // it.
  _lowestTargetY = sawObject ? lowest + down : -std::numeric_limits<float>::infinity();

  stage.Min() = Vector3(stage.Min() - Vector3(margin, margin, margin));
  stage.Max() = Vector3(stage.Max() + Vector3(margin, margin, margin));
  if (tables) {
    for (const Table* table : *tables) {
      if (table && table->DoesRotate()) stage.SweepAbout(table->Transform().position(), false);
    }
  }
  _stageBounds = stage.ToBounds();
  _planeNormal = Vector3(0.0f, 0.0f, -1.0f);
  // Chosen so that dot(normal, p) + distance is zero at the centre: with the centre at z 5 the
  // distance is 5.
  _planeDistance = -Vector3::Dot(_planeNormal, _stageBounds.center);
  _fitted = true;
  // Last, because it starts from the new stage bounds and casts rays at the new plane.
  RebuildAimBounds();
}

void BoundingPlane::RefreshAimArea() {
  if (_fitted) RebuildAimBounds();
}

bool BoundingPlane::Intersect(const engine::Ray& ray, Vector3& point) const {
  const float denominator = Vector3::Dot(_planeNormal, ray.direction);
  if (engine::Approximately(denominator, 0.0f)) return false;
  const float distance = -(Vector3::Dot(_planeNormal, ray.origin) + _planeDistance) / denominator;
  // Rejects hits behind or at the ray's origin, and a NaN distance too, since the test is written
  // as a negation.
  if (!(distance > 0.0f)) return false;
  point = ray.GetPoint(distance);
  return true;
}

void BoundingPlane::RebuildAimBounds() {
  // Starting again from the stage bounds lets the aim area shrink as well as grow; without a
  // camera, or when no corner ray meets the plane, it stays equal to them.
  _aimBounds = _stageBounds;
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  _fittedAspect = camera->Aspect();
  Box hits;
  const float corners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
  for (const auto& corner : corners) {
    Vector3 point;
    if (Intersect(camera->ViewportPointToRay(Vector3(corner[0], corner[1], 0.0f)), point)) hits.Add(point);
  }
  if (hits.Has()) _aimBounds.Encapsulate(hits.ToBounds());
}

bool BoundingPlane::TryRaycast(const engine::Ray& ray, Vector3& hitPoint) {
  if (engine::Camera* camera = _camera.Get()) {
    const float aspect = camera->Aspect();
    const float scale = std::max(std::fabs(aspect), std::fabs(_fittedAspect));
    // The tolerance is relative: at an aspect of 2, a change above 0.000002 triggers the rebuild.
    if (std::fabs(aspect - _fittedAspect) > 1e-6f * scale) RebuildAimBounds();
  }
  Vector3 point;
  if (!Intersect(ray, point)) {
    hitPoint = Vector3::zero();
    return false;
  }
  const Vector3 lo = _aimBounds.min();
  const Vector3 hi = _aimBounds.max();
  hitPoint = Vector3(std::clamp(point.x, lo.x, hi.x), std::clamp(point.y, lo.y, hi.y), _stageBounds.center.z);
  return true;
}

bool BoundingPlane::TryGetAimFloorY(float& worldY) const {
  // Written even when the result is false, and infinite while no table has been measured, so use
  // it only on true.
  worldY = _lowestTabletopY;
  return _fitted && _hasTableBounds;
}

bool BoundingPlane::TryGetTableEdgeViewportY(float& viewportY) const {
  viewportY = 0.0f;
  engine::Camera* camera = _camera.Get();
  if (!_fitted || !_hasTableBounds || !camera) return false;
  const Vector3 lo = _tableBounds.min();
  const Vector3 hi = _tableBounds.max();
  bool any = false;
  float lowest = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick low or high per axis: i = 5 gives high x, low y, high z.
    const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    const Vector3 v = camera->WorldToViewportPoint(corner);
    // A corner that is not in front of the camera has no meaningful viewport height, so it is left
    // out.
    if (!(v.z > 0.0f)) continue;
    any = true;
    lowest = std::min(lowest, v.y);
  }
  if (!any) return false;
  viewportY = lowest;
  return true;
}

}  // namespace Quorvel::Gameplay
