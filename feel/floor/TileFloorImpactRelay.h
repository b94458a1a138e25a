#pragma once
// Turns gameplay signals into flashes and ripples on a tile floor. Built by the floor at
// its first frame and disposed when the floor is disabled.

#include <memory>
#include <vector>

#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/delegates/Subscription.h"
#include "feel/floor/ITileFloorSurface.h"
#include "feel/floor/TileFloorConfig.h"

namespace Quorvel::Feel::Background {

class TileFloorImpactRelay {
 public:
  // Throws std::invalid_argument naming "bus", "surface" or "config" when one is missing.
  TileFloorImpactRelay(Core::IEventBus* bus, ITileFloorSurface* surface, std::shared_ptr<const TileFloorConfig> config,
                       engine::Handle<engine::Transform> floor);
  ~TileFloorImpactRelay() { Dispose(); }
  TileFloorImpactRelay(const TileFloorImpactRelay&) = delete;
  TileFloorImpactRelay& operator=(const TileFloorImpactRelay&) = delete;

  void Dispose();
  bool Disposed() const { return _disposed; }

 private:
  void OnObjectHit(const Signals::ObjectHitSignal& signal);
  void OnSurfaceHit(const Signals::SurfaceHitSignal& signal);
  void OnObjectBroken(const Signals::ObjectBrokenSignal& signal);
  void OnBallLanded(const Signals::BallLandedSignal& signal);
  void OnLevelWon(const Signals::LevelWonSignal& signal);

  Core::IEventBus* _bus;
  ITileFloorSurface* _surface;
  std::shared_ptr<const TileFloorConfig> _config;
  engine::Handle<engine::Transform> _floor;
  std::vector<engine::Subscription> _subscriptions;
  bool _disposed = false;
};

}  // namespace Quorvel::Feel::Background
