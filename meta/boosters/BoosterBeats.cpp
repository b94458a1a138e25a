/*
 * Publishes a signal on the event bus when a booster's projectile is launched or detonates; with
 * no bus registered the call does nothing, so boosters need not check for one first.
 */
#include "meta/boosters/BoosterBeats.h"

#include "core/GameServices.h"
#include "core/IEventBus.h"
#include "core/Signals.h"

namespace Quorvel::Boosters {

void BoosterBeats::Launched(BoosterId id, const engine::Vector3& position, int salvoIndex) {
  Core::IEventBus* bus = nullptr;
  if (Core::GameServices::TryGet(bus)) bus->Publish(Signals::BoosterProjectileLaunchedSignal(id, position, salvoIndex));
}

void BoosterBeats::Detonated(BoosterId id, const engine::Vector3& position) {
  Core::IEventBus* bus = nullptr;
  if (Core::GameServices::TryGet(bus)) bus->Publish(Signals::BoosterDetonatedSignal(id, position));
}

}  // namespace Quorvel::Boosters
