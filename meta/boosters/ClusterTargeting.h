#pragma once
// The blast and targeting operations the bomb and the rocket strike share. Every query goes
// through the object registry's radius query into the caller's buffer.

#include <vector>

#include "engine/math/Vector.h"

namespace Quorvel::Objects {
class BaseObject;
class IObjectRegistry;
}  // namespace Quorvel::Objects

namespace Quorvel::Boosters {

class ClusterTargeting {
 public:
  using Buffer = std::vector<Objects::BaseObject*>;

  // Orders the list around its densest object (nearest first, stable) and answers how many
  // leading objects lie within the radius of it (at least 1; 0 for an empty list).
  static int SortByClusterAnchor(Buffer* objects, float clusterRadius);
  static int BreakInRadius(Objects::IObjectRegistry* registry, Buffer* buffer, const engine::Vector3& centre,
                           float radius);
  // Only the objects whose material shatters from a blast (glass).
  static int BreakFragileInRadius(Objects::IObjectRegistry* registry, Buffer* buffer, const engine::Vector3& centre,
                                  float radius);
  static int BreakStruck(Objects::BaseObject* struck);
  static void ApplyExplosionForce(Objects::IObjectRegistry* registry, Buffer* buffer, const engine::Vector3& centre,
                                  float radius, float force, float upwards);
};

}  // namespace Quorvel::Boosters
