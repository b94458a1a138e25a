/*
 * Fills in what the shot boosters do with a shot and with the cannon. The heavy ball scales the
 * shot and also grows the cannon rig on activation, shrinking it after the last shot or on
 * deactivation; the multi shot only reshapes the shot. The infinite ammo counts down its time in
 * Tick.
 */
#include "meta/boosters/ShotBoosters.h"

#include <cmath>

#include "core/GameServices.h"
#include "gameplay/cannon/Cannon.h"
#include "gameplay/loop/IGameplayFlow.h"
#include "meta/boosters/BoosterFeel.h"

namespace Quorvel::Boosters {

using Core::GameServices;

Gameplay::Cannon* BigCannonBooster::ResolveCannon() {
  Flow::IGameplayFlow* flow = nullptr;
  return GameServices::TryGet(flow) ? flow->Cannon() : nullptr;
}

void BigCannonBooster::DeclarePoolDemand(Core::Pooling::IPoolService& pools) {
  if (Config && Config->heavyBallPrefab) pools.Reserve(Config->heavyBallPrefab.Get(), 2, 0);
}

Gameplay::ShotSpec BigCannonBooster::Shape(const Gameplay::ShotSpec& shot) const {
  // Dereferenced unchecked in both Shape methods, because Apply calls them only when Config is
  // set.
  const BigCannonConfig& c = *Config;
  // The ball multiplier can enlarge but not shrink: sizeScale 1.7 with a multiplier of 0.5 still
  // gives 1.7.
  return shot.Scaled(c.sizeScale * std::max(1.0f, c.ballSizeMultiplier), c.impulseScale, c.pushCeilingScale)
      .WithPenetration(c.penetration)
      .WithBallPrefab(c.heavyBallPrefab);
}

void BigCannonBooster::OnActivated() {
  Core::Pooling::IPoolService* pools = nullptr;
  if (Config && Config->heavyBallPrefab && GameServices::TryGet(pools)) {
    pools->GetOrCreate(Config->heavyBallPrefab.Get(), 2, 0);
  }
  // Comes before the Config check, so the rig grows with the fallback values even without a
  // configuration; only the feel effects are left out.
  if (Gameplay::Cannon* cannon = ResolveCannon()) cannon->SetRigScale(SizeScale(), GrowSeconds(), GrowOvershoot(), 0.0f);
  if (!Config) return;
  BoosterFeel::HitStop(Config->activateHitStop);
  if (Config->activateSlowMotion < 1.0f) {
    BoosterFeel::SlowMotion(Config->activateSlowMotion, Config->activateSlowMotionSeconds);
  }
  if (Config->activateShake > 0.0f) BoosterFeel::Shake(Feel::ShakeMoment::BoosterActivated, Config->activateShake);
  BoosterFeel::Haptic(Feel::HapticStrength::Medium);
}

void BigCannonBooster::OnDeactivated() {
  if (Gameplay::Cannon* cannon = ResolveCannon()) cannon->SetRigScale(1.0f);
}

void BigCannonBooster::OnLastShotFired() {
  // Unlike OnDeactivated this passes a hold and a shrink time, so the rig does not shrink the
  // moment the last ball leaves.
  if (Gameplay::Cannon* cannon = ResolveCannon()) cannon->SetRigScale(1.0f, ShrinkSeconds(), 0.0f, HoldAfterLastShot());
}

Gameplay::ShotSpec MultiShotBooster::Shape(const Gameplay::ShotSpec& shot) const {
  const MultiShotConfig& c = *Config;
  return shot
      .WithSpread(std::max(2, c.ballCount), c.spreadDegrees, c.targetSpacing, c.formation, c.powerFalloffPerStep)
      .Scaled(1.0f, c.impulseScale, c.pushCeilingScale);
}

float InfiniteAmmoBooster::RemainingNormalized() const {
  const float d = Duration();
  return d <= 0.0f ? 0.0f : std::clamp(_timeLeft / d, 0.0f, 1.0f);
}

std::string InfiniteAmmoBooster::RemainingLabel() const {
  if (_timeLeft <= 0.0f) return std::string();
  // Rounded up, so 2.1 seconds shows 3 and 0.2 shows 1; the label never reads 0 while time is
  // left.
  return std::to_string(static_cast<int>(std::ceil(_timeLeft)));
}

void InfiniteAmmoBooster::Tick(float deltaTime) {
  if (_timeLeft > 0.0f) _timeLeft = std::max(0.0f, _timeLeft - deltaTime);
}

}  // namespace Quorvel::Boosters
