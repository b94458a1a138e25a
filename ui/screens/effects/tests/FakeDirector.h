/*
 * Keeps a settable tier behind the director interface: Set and ForceTier store it and notify
 * subscribers, while the other mutators do nothing, so the tier moves only when a test asks.
 */
#pragma once
// A performance director whose tier the test sets, raising TierChanged as the real one does.

#include <string_view>

#include "feel/contracts/IPerformanceDirector.h"

namespace effectstest {

using Quorvel::Performance::PerformanceTier;
using Quorvel::Performance::PerformanceTierProfile;

class FakeDirector final : public Quorvel::Performance::IPerformanceDirector {
 public:
  PerformanceTier tier = PerformanceTier::High;
  // The field is written before the event goes out, so a listener that calls CurrentTier during
  // its callback already sees the new tier. Assigning tier directly notifies nobody, which suits
  // setup before anything subscribes.
  void Set(PerformanceTier t) {
    tier = t;
    changed_.Invoke(t, profile_);
  }
  int Listeners() const { return static_cast<int>(changed_.Count()); }

  PerformanceTier CurrentTier() const override { return tier; }
  const PerformanceTierProfile& CurrentProfile() const override { return profile_; }
  bool AdaptiveEnabled() const override { return false; }
  void SetAdaptiveEnabled(bool) override {}
  engine::Event<PerformanceTier, const PerformanceTierProfile&>& TierChanged() override { return changed_; }
  void ForceTier(PerformanceTier t, std::string_view) override { Set(t); }
  void GuardMoneyMoment() override {}
  void NotifyLevelLoaded() override {}
  void Tick(float) override {}

 private:
  PerformanceTierProfile profile_;
  engine::Event<PerformanceTier, const PerformanceTierProfile&> changed_;
};

}  // namespace effectstest
