/*
 * Moves a bullet forward and counts its lifetime down from the value OnSpawn sets, then passes its
 * owner to the stored action.
 */
#include "kits/pooler/samples/SimpleBullet.h"

#include "engine/core/Time.h"
#include "engine/render/TrailRenderer.h"

namespace CoreModules::ObjectPoolerSystem::Samples {

void SimpleBullet::OnSpawn() {
  *_timer = _lifeTime;
  // Drops trail points left over from the previous flight.
  if (auto* trail = GetComponent<engine::TrailRenderer>()) trail->Clear();
}

void SimpleBullet::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  Transform().Translate(Transform().forward() * (_speed * dt));
  *_timer -= dt;
  if (*_timer <= 0.0f && *_returnToPoolAction) (*_returnToPoolAction)(Owner());
}

}  // namespace CoreModules::ObjectPoolerSystem::Samples
