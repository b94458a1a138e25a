/*
 * Implements the box operations on centre and half-extents. Growing to include something goes
 * through SetMinMax, which turns corners back into the stored form, while the queries derive both
 * corners afresh and compare per axis.
 */
#include "engine/math/Bounds.h"

#include <algorithm>

namespace engine {

// Needs lo <= hi on each axis, or extents turn negative. Corners 2 and 6 give extent 2, centre 4.
void Bounds::SetMinMax(const Vector3& lo, const Vector3& hi) {
  extents = (hi - lo) * 0.5f;
  center = lo + extents;
}

void Bounds::Encapsulate(const Vector3& point) {
  SetMinMax(glm::min(static_cast<const glm::vec3&>(min()), static_cast<const glm::vec3&>(point)),
            glm::max(static_cast<const glm::vec3&>(max()), static_cast<const glm::vec3&>(point)));
}

void Bounds::Encapsulate(const Bounds& other) {
  // Two opposite corners are enough, since each axis is handled separately.
  Encapsulate(other.center - other.extents);
  Encapsulate(other.center + other.extents);
}

void Bounds::Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
void Bounds::Expand(const Vector3& amount) { extents += amount * 0.5f; }

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
  return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
  const Vector3 lo = min(), hi = max();
  // std::clamp requires lo <= hi, so extents must not be negative here.
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& p) const {
  return Vector3(ClosestPoint(p) - p).sqrMagnitude();
}

}  // namespace engine
