/*
 * Listens to five gameplay signals and turns each into calls on the floor surface, with strengths
 * worked out from the shared config. It holds no reaction state of its own: limits on repeats and
 * totals are left to the surface. The subscriptions last from construction until Dispose.
 */
#include "feel/floor/TileFloorImpactRelay.h"

#include <algorithm>
#include <stdexcept>

namespace Quorvel::Feel::Background {

TileFloorImpactRelay::TileFloorImpactRelay(Core::IEventBus* bus, ITileFloorSurface* surface,
                                           std::shared_ptr<const TileFloorConfig> config,
                                           engine::Handle<engine::Transform> floor)
    : _bus(bus), _surface(surface), _config(std::move(config)), _floor(floor) {
  // All three checks come before the first Listen, so a failed construction leaves no handler on
  // the bus.
  if (!_bus) throw std::invalid_argument("bus");
  if (!_surface) throw std::invalid_argument("surface");
  if (!_config) throw std::invalid_argument("config");
  _subscriptions.reserve(5);
  _subscriptions.push_back(_bus->Listen(this, &TileFloorImpactRelay::OnObjectHit));
  _subscriptions.push_back(_bus->Listen(this, &TileFloorImpactRelay::OnSurfaceHit));
  _subscriptions.push_back(_bus->Listen(this, &TileFloorImpactRelay::OnObjectBroken));
  _subscriptions.push_back(_bus->Listen(this, &TileFloorImpactRelay::OnBallLanded));
  _subscriptions.push_back(_bus->Listen(this, &TileFloorImpactRelay::OnLevelWon));
}

void TileFloorImpactRelay::Dispose() {
  // An explicit Dispose is followed by the destructor's call, which must then do nothing.
  if (_disposed) return;
  _disposed = true;
  for (engine::Subscription& s : _subscriptions) s.Reset();  // in subscription order
  _subscriptions.clear();
}

void TileFloorImpactRelay::OnObjectHit(const Signals::ObjectHitSignal& signal) {
  // With the defaults an impulse of 6 against a reference of 12 gives 0.5: a flash of 0.07 and, on
  // a first hit, a ripple of 0.5.
  const float n = _config->NormalizeImpulse(signal.Impulse);
  _surface->Flash(n * _config->flashPerHit);
  if (_config->rippleOnFirstHit && signal.IsFirstHit) _surface->Ripple(signal.Point, n);
}

void TileFloorImpactRelay::OnSurfaceHit(const Signals::SurfaceHitSignal& signal) {
  _surface->Flash(_config->NormalizeImpulse(signal.Impulse) * _config->flashPerHit);
}

void TileFloorImpactRelay::OnObjectBroken(const Signals::ObjectBrokenSignal& signal) {
  // Size counts up to 8 steps. At 3 steps x is 0.375, so the default flash is 0.6875 × 0.3, about
  // 0.21, and the ripple 0.75. Even 0 steps gives half the flash.
  const float x = std::clamp(static_cast<float>(signal.SizeSteps) * 0.125f, 0.0f, 1.0f);
  _surface->Flash((0.5f + 0.5f * x) * _config->flashPerBreak);
  if (_config->rippleOnBreak && signal.SizeSteps >= _config->minBreakSizeSteps) {
    _surface->Ripple(signal.Position, 0.6f + 0.4f * x);
  }
}

void TileFloorImpactRelay::OnBallLanded(const Signals::BallLandedSignal& signal) {
  if (_config->rippleOnBallLanded) _surface->Ripple(signal.Point, signal.HitAnythingFirst ? 0.55f : 0.85f);
}

void TileFloorImpactRelay::OnLevelWon(const Signals::LevelWonSignal&) {
  if (!_config->rippleOnWin) return;
  // If the floor's transform is gone, the ripple starts from the world origin.
  const engine::Transform* floor = _floor.Get();
  _surface->Ripple(floor ? floor->position() : engine::Vector3(), _config->winRippleStrength);
}

}  // namespace Quorvel::Feel::Background
