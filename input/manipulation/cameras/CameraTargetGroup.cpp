/*
 * Keeps a list of weighted members and derives a centre, a bounding radius and a box from their
 * transforms. Edits and the frame update only raise a dirty flag; the two cached getters recompute
 * when they find it set, while the box is worked out anew on each call. Members are matched by
 * handle, and one whose handle yields no transform is passed over in the sums but stays listed
 * until it is removed.
 */
#include "input/manipulation/cameras/CameraTargetGroup.h"

#include <algorithm>

#include "input/manipulation/cameras/TransformHandle.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

// A target already in the list is left as it is, with its old weight and radius; use
// SetTargetWeight to change the weight.
void CameraTargetGroup::AddTarget(engine::Transform* target, float weight, float radius) {
  if (!target) return;
  const engine::Handle<engine::Transform> h = TransformHandle(*target);
  for (const Target& t : _targets) {
    if (t.transform == h) return;
  }
  _targets.push_back(Target{h, std::clamp(weight, 0.0f, 1.0f), std::max(radius, 0.0f)});
  _isDirty = true;
}

void CameraTargetGroup::RemoveTarget(engine::Transform* target) {
  if (!target) return;
  const engine::Handle<engine::Transform> h = TransformHandle(*target);
  const auto removed = std::erase_if(_targets, [&](const Target& t) { return t.transform == h; });
  if (removed > 0) _isDirty = true;
}

void CameraTargetGroup::ClearTargets() {
  _targets.clear();
  _isDirty = true;
}

void CameraTargetGroup::SetTargetWeight(engine::Transform* target, float weight) {
  if (!target) return;
  const engine::Handle<engine::Transform> h = TransformHandle(*target);
  for (Target& t : _targets) {
    if (t.transform == h) {
      t.weight = std::clamp(weight, 0.0f, 1.0f);
      _isDirty = true;
      return;
    }
  }
}

// The pointer leads into the vector's storage, so adding, removing or clearing targets can
// invalidate it.
const CameraTargetGroup::Target* CameraTargetGroup::GetTarget(int index) const {
  if (index < 0 || index >= TargetCount()) return nullptr;
  return &_targets[static_cast<std::size_t>(index)];
}

engine::Vector3 CameraTargetGroup::GetGroupCenter() {
  if (_isDirty) RecalculateGroup();
  return _cachedGroupCenter;
}

float CameraTargetGroup::GetBoundingSphereRadius() {
  if (_isDirty) RecalculateGroup();
  return _cachedBoundingRadius;
}

// With weight 1 at x = 0 and weight 0.25 at x = 10, the centre is 2.5 / 1.25 = 2.
void CameraTargetGroup::RecalculateGroup() {
  const engine::Vector3 own = Transform().position();
  engine::Vector3 center = own;
  if (!_targets.empty()) {
    engine::Vector3 sum;
    float weights = 0.0f;
    for (const Target& t : _targets) {
      if (const engine::Transform* tr = t.transform.Get()) {
        sum += tr->position() * t.weight;
        weights += t.weight;
      }
    }
    // When no live member has weight, the group's own position stays the centre, which also avoids
    // dividing by zero.
    if (weights > 0.0f) center = sum / weights;
  }
  float radius = 0.0f;
  for (const Target& t : _targets) {
    // Weight plays no part here, so a member of weight 0 leaves the centre alone but still has to
    // fit in the sphere.
    if (const engine::Transform* tr = t.transform.Get()) radius = std::max(radius, engine::Vector3::Distance(center, tr->position()) + t.radius);
  }
  _cachedGroupCenter = center;
  // Padding comes before the minimum: a radius of 8.5 with padding 0.1 gives 9.35, while 0.5 gives
  // 0.55 and is raised to a minimum of 1.
  _cachedBoundingRadius = _targets.empty() ? _minBoundingRadius : std::max(radius * (1.0f + _boundingPadding), _minBoundingRadius);
  _isDirty = false;
}

engine::Bounds CameraTargetGroup::GetBoundingBox() const {
  if (_targets.empty()) return engine::Bounds(Transform().position(), engine::Vector3(1.0f, 1.0f, 1.0f));
  // Start from the first member that still has its transform (the group's own place when none).
  engine::Vector3 start = Transform().position();
  for (const Target& t : _targets) {
    if (const engine::Transform* tr = t.transform.Get()) {
      start = tr->position();
      break;
    }
  }
  // Starting at a member's position keeps the world origin from being drawn into the box.
  engine::Bounds box(start, engine::Vector3());
  for (const Target& t : _targets) {
    const engine::Transform* tr = t.transform.Get();
    if (!tr) continue;
    const engine::Vector3 r(t.radius, t.radius, t.radius);
    box.Encapsulate(tr->position() + r);
    box.Encapsulate(tr->position() - r);
  }
  return box;
}

}  // namespace CoreModules::InputManagerSystem::CameraControllers
