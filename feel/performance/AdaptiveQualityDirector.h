#pragma once
// Keeps the game on the highest quality tier the device sustains: unscaled frame times are
// sampled in windows; a window whose median is clearly over the tier's frame budget drops
// one tier, and medians well under the next tier's budget for long enough raise one tier.
// Shots and slow-motion edges hold changes back for a guard time, and every level load
// restarts a warm-up during which nothing is measured. Each change is pushed to the sinks
// in the order they were added. Main thread only.

#include <string_view>
#include <vector>

#include "feel/contracts/IPerformanceDirector.h"
#include "feel/contracts/IPerformanceTierSink.h"
#include "feel/contracts/PerformanceConfig.h"
#include "feel/performance/FrameSampler.h"

namespace Quorvel::Performance {

class AdaptiveQualityDirector final : public IPerformanceDirector {
 public:
  // A null configuration is replaced by the code defaults (kept by the director).
  AdaptiveQualityDirector(const PerformanceConfig* config, PerformanceTier startTier);
  AdaptiveQualityDirector(const AdaptiveQualityDirector&) = delete;
  AdaptiveQualityDirector& operator=(const AdaptiveQualityDirector&) = delete;

  PerformanceTier CurrentTier() const override { return _tier; }
  const PerformanceTierProfile& CurrentProfile() const override { return _config->Profile(_tier); }
  bool AdaptiveEnabled() const override { return _adaptiveEnabled; }
  void SetAdaptiveEnabled(bool value) override { _adaptiveEnabled = value; }
  engine::Event<PerformanceTier, const PerformanceTierProfile&>& TierChanged() override { return _tierChanged; }
  void ForceTier(PerformanceTier tier, std::string_view reason) override;
  void GuardMoneyMoment() override;
  void NotifyLevelLoaded() override;
  void Tick(float unscaledDeltaTime) override;

  // Ignores null and a sink already added; applies the current tier to it at once. The
  // director does not own its sinks.
  void AddSink(IPerformanceTierSink* sink);
  void RemoveSink(IPerformanceTierSink* sink);
  void ReapplyAll();
  void RestoreAll();
  void ChangeTier(PerformanceTier tier, std::string_view reason);

  float MedianMs() const { return _medianMs; }
  float WorstMs() const { return _worstMs; }
  float GuardLeft() const { return _guardLeft; }
  float WarmupLeft() const { return _warmupLeft; }
  float StableSeconds() const { return _stableSeconds; }
  const std::vector<IPerformanceTierSink*>& Sinks() const { return _sinks; }

 private:
  PerformanceConfig _ownConfig;
  const PerformanceConfig* _config;
  std::vector<IPerformanceTierSink*> _sinks;
  FrameSampler _sampler;
  PerformanceTier _tier;
  float _framesInWindow = 0.0f;
  float _stableSeconds = 0.0f;
  float _warmupLeft;
  float _guardLeft = 0.0f;
  bool _adaptiveEnabled;
  float _medianMs = 0.0f;
  float _worstMs = 0.0f;
  engine::Event<PerformanceTier, const PerformanceTierProfile&> _tierChanged;
};

}  // namespace Quorvel::Performance
