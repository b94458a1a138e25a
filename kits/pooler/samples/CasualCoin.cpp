/*
 * Spins a coin about its Y axis, turns it off when something tagged Player touches it, and resets
 * its rotation on spawn so no earlier turn carries over.
 */
#include "kits/pooler/samples/CasualCoin.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace CoreModules::ObjectPoolerSystem::Samples::Scripts {

void CasualCoin::OnSpawn() { Transform().SetRotation(engine::Quaternion::identity()); }

void CasualCoin::OnUpdate() { Transform().Rotate(engine::Vector3(0.0f, _rotateSpeed * engine::Time::DeltaTime(), 0.0f)); }

void CasualCoin::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner().CompareTag("Player")) Owner().SetActive(false);
}

}  // namespace CoreModules::ObjectPoolerSystem::Samples::Scripts
