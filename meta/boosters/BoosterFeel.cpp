/*
 * Forwards hit stops, slow motion, shakes and haptics to the matching service in GameServices,
 * looked up afresh on each call, and silently drops the request when that service is not found.
 */
#include "meta/boosters/BoosterFeel.h"

#include "core/GameServices.h"
#include "feel/director/HitStopService.h"

namespace Quorvel::Boosters {

using Core::GameServices;

void BoosterFeel::HitStop(float seconds) {
  Feel::HitStopService* service = nullptr;
  // Zero or negative durations are dropped before the lookup, so a configured 0 turns the hit stop
  // off.
  if (seconds > 0.0f && GameServices::TryGet(service)) service->Request(seconds);
}

void BoosterFeel::SlowMotion(float scale, float seconds) {
  Feel::HitStopService* service = nullptr;
  if (GameServices::TryGet(service)) service->RequestSlowMotion(scale, seconds);
}

void BoosterFeel::Shake(Feel::ShakeMoment moment, float strength) {
  Feel::ShakeDirector* director = nullptr;
  if (GameServices::TryGet(director)) director->Request(moment, strength);
}

void BoosterFeel::Haptic(Feel::HapticStrength strength) {
  Feel::HapticService* service = nullptr;
  if (GameServices::TryGet(service)) service->Play(strength);
}

}  // namespace Quorvel::Boosters
