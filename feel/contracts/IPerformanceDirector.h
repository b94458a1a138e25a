#pragma once
// The adaptive quality director as screens and the bootstrap see it: the current tier and
// its profile, the change event, forcing a tier, the guards and the per-frame tick.

#include <string_view>

#include "engine/delegates/Event.h"
#include "feel/contracts/PerformanceTierProfile.h"

namespace Quorvel::Performance {

class IPerformanceDirector {
 public:
  virtual ~IPerformanceDirector() = default;
  virtual PerformanceTier CurrentTier() const = 0;
  virtual const PerformanceTierProfile& CurrentProfile() const = 0;
  virtual bool AdaptiveEnabled() const = 0;
  virtual void SetAdaptiveEnabled(bool value) = 0;
  virtual engine::Event<PerformanceTier, const PerformanceTierProfile&>& TierChanged() = 0;
  virtual void ForceTier(PerformanceTier tier, std::string_view reason) = 0;
  // Holds tier changes back for a while (shots, slow-motion edges).
  virtual void GuardMoneyMoment() = 0;
  // Restarts the warm-up and empties the sample window.
  virtual void NotifyLevelLoaded() = 0;
  virtual void Tick(float unscaledDeltaTime) = 0;
};

}  // namespace Quorvel::Performance
