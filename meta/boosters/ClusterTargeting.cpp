/*
 * Finds the densest group in a list of objects and applies blasts to the objects around a point.
 * The functions keep no state: a radius query puts its result in the caller's buffer, and the loop
 * then works through that buffer. Its contents therefore last until the next query with the same
 * buffer. The break functions answer how many objects that call broke.
 */
#include "meta/boosters/ClusterTargeting.h"

#include "core/ObjectTaxonomy.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/IObjectRegistry.h"

namespace Quorvel::Boosters {

using Objects::BaseObject;

namespace {

float SquaredDistance(const engine::Vector3& a, const engine::Vector3& b) {
  const engine::Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

// Entries must not be null, as each position is read unchecked. With objects at x = 0, 5, 5.5 and
// 6 and a radius of 0.5, the neighbour counts are 1, 2, 3 and 2, so 5.5 is the anchor; the order
// becomes 5.5, 5, 6, 0 and the answer is 3.
int ClusterTargeting::SortByClusterAnchor(Buffer* objects, float r) {
  if (!objects || objects->empty()) return 0;
  Buffer& list = *objects;
  // Squared distances are compared with the squared radius, which saves a square root per pair.
  const float r2 = r * r;
  std::size_t anchor = 0;
  int best = -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const engine::Vector3 p = list[i]->Position();
    int count = 0;
    for (BaseObject* other : list) {
      if (SquaredDistance(other->Position(), p) <= r2) ++count;
    }
    // The strict comparison lets the earliest object win a tie, so the same list order gives the
    // same anchor.
    if (count > best) {
      best = count;
      anchor = i;
    }
  }
  // The centre is copied before sorting, because the sort moves the anchor to another index.
  const engine::Vector3 centre = list[anchor]->Position();
  // A stable insertion sort: equal distances keep their order.
  for (std::size_t i = 1; i < list.size(); ++i) {
    BaseObject* item = list[i];
    const float d = SquaredDistance(item->Position(), centre);
    std::size_t j = i;
    while (j > 0 && SquaredDistance(list[j - 1]->Position(), centre) > d) {
      list[j] = list[j - 1];
      --j;
    }
    list[j] = item;
  }
  int within = 0;
  for (BaseObject* o : list) {
    // The list is sorted by distance, so the first object outside the radius ends the count.
    if (SquaredDistance(o->Position(), centre) > r2) break;
    ++within;
  }
  return within < 1 ? 1 : within;
}

int ClusterTargeting::BreakInRadius(Objects::IObjectRegistry* registry, Buffer* buffer, const engine::Vector3& centre,
                                    float radius) {
  if (!registry || !buffer) return 0;
  registry->QueryRadius(centre, radius, *buffer);
  int broken = 0;
  for (BaseObject* o : *buffer) {
    // Objects already broken are skipped, so overlapping blasts do not count one twice.
    if (!o || o->IsBroken()) continue;
    o->Break(Objects::BreakCause::Explosion);
    ++broken;
  }
  return broken;
}

int ClusterTargeting::BreakFragileInRadius(Objects::IObjectRegistry* registry, Buffer* buffer,
                                           const engine::Vector3& centre, float radius) {
  if (!registry || !buffer || radius <= 0.0f) return 0;
  registry->QueryRadius(centre, radius, *buffer);
  int broken = 0;
  for (BaseObject* o : *buffer) {
    if (!o || o->IsBroken()) continue;
    if (!Objects::ObjectTaxonomy::ShattersFromBlast(Objects::ObjectTaxonomy::GetMaterial(o->Type()))) continue;
    o->Break(Objects::BreakCause::Explosion);
    ++broken;
  }
  return broken;
}

int ClusterTargeting::BreakStruck(BaseObject* struck) {
  // A struck object that is inactive or disabled is left alone as well, and the answer is then 0.
  if (!struck || struck->IsBroken() || !struck->IsActiveAndEnabled()) return 0;
  struck->Break(Objects::BreakCause::Explosion);
  return 1;
}

void ClusterTargeting::ApplyExplosionForce(Objects::IObjectRegistry* registry, Buffer* buffer,
                                           const engine::Vector3& centre, float radius, float force, float upwards) {
  if (!registry || !buffer || force <= 0.0f || radius <= 0.0f) return;
  registry->QueryRadius(centre, radius, *buffer);
  for (BaseObject* o : *buffer) {
    engine::RigidBody* body = o ? o->Body() : nullptr;
    // Kinematic bodies are not moved by forces, so they are passed over.
    if (body && !body->IsKinematic()) {
      // An impulse changes the velocity at once, without scaling by the time step, so one call
      // makes the whole push.
      body->AddExplosionForce(force, centre, radius, upwards, engine::ForceMode::Impulse);
    }
  }
}

}  // namespace Quorvel::Boosters
