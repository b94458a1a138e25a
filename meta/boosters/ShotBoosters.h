/*
 * Splits the boosters by what uses them up. ShotBooster keeps the shot count and calls hooks on
 * activation, on deactivation and after the last shot, while its subclasses supply Shape; Apply
 * runs Shape only while shots remain. InfiniteAmmoBooster stands apart with a timer that Tick
 * lowers, and it passes shots through unchanged.
 */
#pragma once
// The boosters that change the cannon's own shots: the heavy ball and the multi shot last a
// number of shots and reshape each shot; the infinite ammo lasts a number of real seconds
// during which shots cost no ball.

#include <algorithm>
#include <memory>
#include <string>

#include "core/pooling/PoolServiceInterfaces.h"
#include "meta/boosters/BoosterConfig.h"
#include "meta/boosters/IBooster.h"

namespace Quorvel::Gameplay {
class Cannon;
}

namespace Quorvel::Boosters {

// TConfig must offer shotsCostNoBall and ShotCount(). The configuration may be null: the booster
// then lasts one free shot and leaves it unshaped.
template <class TConfig>
class ShotBooster : public IBooster {
 public:
  explicit ShotBooster(std::shared_ptr<const TConfig> config) : Config(std::move(config)) {}

  bool IsActive() const override { return _shotsLeft > 0; }
  float RemainingNormalized() const override {
    // TotalShots is at least 1, so this never divides by zero; 1 shot left of 4 gives 0.25.
    return std::clamp(static_cast<float>(_shotsLeft) / static_cast<float>(TotalShots()), 0.0f, 1.0f);
  }
  std::string RemainingLabel() const override { return _shotsLeft < 1 ? std::string() : std::to_string(_shotsLeft); }
  void Activate() override {
    // Set before the hook, so OnActivated already sees an active booster. Activating again refills
    // the count and does not add to it.
    _shotsLeft = TotalShots();
    OnActivated();
  }
  void Deactivate() override {
    _shotsLeft = 0;
    OnDeactivated();
  }
  void Tick(float) override {}
  void NotifyShotFired() override {
    if (_shotsLeft < 1) return;
    const bool last = _shotsLeft == 1;
    // Lowered before the hook, so OnLastShotFired finds the booster inactive. Three shots go 3, 2,
    // 1, 0 and only the last step calls the hook; further calls do nothing.
    --_shotsLeft;
    if (last) OnLastShotFired();
  }
  Gameplay::ShotSpec Apply(const Gameplay::ShotSpec& shot) override {
    // Also guards Shape, which may rely on Config being set.
    return _shotsLeft > 0 && Config ? Shape(shot) : shot;
  }
  bool GrantsFreeShots() const override { return _shotsLeft >= 1 && ShotsCostNoBall(); }
  // Depends on the configuration alone, not on the shots left, so it gives the same answer before
  // activation.
  bool RequiresShots() const override { return !ShotsCostNoBall(); }
  bool BlocksVerdict() const override { return false; }

  bool ShotsCostNoBall() const { return !Config || Config->shotsCostNoBall; }
  int TotalShots() const { return Config ? std::max(1, Config->ShotCount()) : 1; }

 protected:
  virtual Gameplay::ShotSpec Shape(const Gameplay::ShotSpec& shot) const = 0;
  virtual void OnActivated() {}
  virtual void OnDeactivated() {}
  virtual void OnLastShotFired() {}

  std::shared_ptr<const TConfig> Config;

 private:
  // Private, so subclasses follow the count through the hooks and cannot change it.
  int _shotsLeft = 0;
};

class BigCannonBooster final : public ShotBooster<BigCannonConfig>, public Core::Pooling::IPoolDemandSource {
 public:
  using ShotBooster::ShotBooster;

  BoosterId Id() const override { return BoosterId::BigCannon; }
  // Passed on as configured, while the timing values below are held at zero or above. The literals
  // apply without a configuration.
  float SizeScale() const { return Config ? Config->sizeScale : 1.7f; }
  float GrowSeconds() const { return Config ? std::max(0.0f, Config->growSeconds) : 0.38f; }
  float GrowOvershoot() const { return Config ? std::max(0.0f, Config->growOvershoot) : 1.6f; }
  float HoldAfterLastShot() const { return Config ? std::max(0.0f, Config->holdAfterLastShot) : 0.9f; }
  float ShrinkSeconds() const { return Config ? std::max(0.0f, Config->shrinkSeconds) : 0.55f; }
  void DeclarePoolDemand(Core::Pooling::IPoolService& pools) override;
  // Asks for the cannon afresh on each call, so no stale pointer is kept; returns null without a
  // flow service or a cannon.
  static Gameplay::Cannon* ResolveCannon();

 protected:
  Gameplay::ShotSpec Shape(const Gameplay::ShotSpec& shot) const override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnLastShotFired() override;
};

class MultiShotBooster final : public ShotBooster<MultiShotConfig> {
 public:
  using ShotBooster::ShotBooster;
  BoosterId Id() const override { return BoosterId::TripleShot; }

 protected:
  Gameplay::ShotSpec Shape(const Gameplay::ShotSpec& shot) const override;
};

// Active, free shots and label all follow from _timeLeft, so they end together when it reaches
// zero. Firing does not shorten it.
class InfiniteAmmoBooster final : public IBooster {
 public:
  explicit InfiniteAmmoBooster(std::shared_ptr<const InfiniteAmmoConfig> config) : _config(std::move(config)) {}

  BoosterId Id() const override { return BoosterId::InfiniteAmmo; }
  bool IsActive() const override { return _timeLeft > 0.0f; }
  float RemainingNormalized() const override;
  std::string RemainingLabel() const override;
  void Activate() override { _timeLeft = Duration(); }
  void Deactivate() override { _timeLeft = 0.0f; }
  void Tick(float deltaTime) override;
  void NotifyShotFired() override {}
  Gameplay::ShotSpec Apply(const Gameplay::ShotSpec& shot) override { return shot; }
  bool GrantsFreeShots() const override { return _timeLeft > 0.0f; }
  bool RequiresShots() const override { return false; }
  bool BlocksVerdict() const override { return false; }

  // Held above zero, so Activate always makes the booster active, even with a configured duration
  // of 0.
  float Duration() const { return _config ? std::max(0.01f, _config->duration) : 1.0f; }

 private:
  std::shared_ptr<const InfiniteAmmoConfig> _config;
  float _timeLeft = 0.0f;
};

}  // namespace Quorvel::Boosters
