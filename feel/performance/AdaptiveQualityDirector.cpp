/*
 * Measures frame time in back-to-back windows and moves the quality tier by at most one step per
 * window. Tick runs the warm-up and guard timers, fills the sampler, and at the end of a window
 * compares the median with the tier budgets. Automatic and forced changes both go through
 * ChangeTier, which stores the tier, applies it to the sinks and then raises the event. The
 * configuration is read through a pointer, so it must outlive the director.
 */
#include "feel/performance/AdaptiveQualityDirector.h"

#include <algorithm>

#include "engine/format/Format.h"
#include "engine/log/Log.h"

namespace Quorvel::Performance {

// The initialisers after _config read through it, so _ownConfig and _config must stay declared
// ahead of the sampler and the timers. With a null argument the pointer refers to a member of this
// very object, which a plain copy would leave pointing into the source.
AdaptiveQualityDirector::AdaptiveQualityDirector(const PerformanceConfig* config, PerformanceTier startTier)
    : _ownConfig(config ? PerformanceConfig() : PerformanceConfig::CreateDefault()),
      _config(config ? config : &_ownConfig),
      _sampler(_config->sampleFrames),
      _tier(static_cast<PerformanceTier>(std::clamp(static_cast<int>(startTier), 0, 3))),
      _warmupLeft(_config->warmupSeconds),
      _adaptiveEnabled(_config->adaptiveEnabled) {
  _sinks.reserve(6);
}

void AdaptiveQualityDirector::AddSink(IPerformanceTierSink* sink) {
  if (!sink || std::find(_sinks.begin(), _sinks.end(), sink) != _sinks.end()) return;
  _sinks.push_back(sink);
  sink->Apply(_tier, &CurrentProfile());
}

void AdaptiveQualityDirector::RemoveSink(IPerformanceTierSink* sink) {
  const auto it = std::find(_sinks.begin(), _sinks.end(), sink);
  if (it != _sinks.end()) _sinks.erase(it);
}

void AdaptiveQualityDirector::ReapplyAll() {
  for (IPerformanceTierSink* sink : _sinks) sink->Apply(_tier, &CurrentProfile());
}

void AdaptiveQualityDirector::RestoreAll() {
  for (IPerformanceTierSink* sink : _sinks) sink->Restore();
}

// Adaptation goes off even when the tier is already the current one, and stays off until
// SetAdaptiveEnabled(true).
void AdaptiveQualityDirector::ForceTier(PerformanceTier tier, std::string_view reason) {
  _adaptiveEnabled = false;
  ChangeTier(tier, reason);
}

void AdaptiveQualityDirector::GuardMoneyMoment() {
  // Taking the maximum lets repeated calls refresh the guard without adding up.
  _guardLeft = std::max(_guardLeft, _config->moneyMomentGuardSeconds);
}

void AdaptiveQualityDirector::NotifyLevelLoaded() {
  // The sampler and the frame counter are cleared together, so a full counter always means a ring
  // of frames from after the load. The tier and a running guard are kept.
  _sampler.Clear();
  _framesInWindow = 0.0f;
  _stableSeconds = 0.0f;
  _warmupLeft = _config->warmupSeconds;
}

void AdaptiveQualityDirector::ChangeTier(PerformanceTier tier, std::string_view reason) {
  tier = static_cast<PerformanceTier>(std::clamp(static_cast<int>(tier), 0, 3));
  if (tier == _tier) return;
  // Stored before the sinks run, because CurrentProfile looks the profile up by _tier.
  _tier = tier;
  const PerformanceTierProfile& profile = CurrentProfile();
  for (IPerformanceTierSink* sink : _sinks) sink->Apply(tier, &profile);
  if (_config->logTierChanges) {
    engine::Log::Info(engine::Format("[Perf] Bậc → {0} ({1}) — {2}", profile.label, tier, reason));
  }
  _tierChanged.Invoke(tier, profile);
}

void AdaptiveQualityDirector::Tick(float unscaledDeltaTime) {
  // Written as a negation so that NaN is rejected along with zero and negative times.
  if (!(unscaledDeltaTime > 0.0f)) return;
  if (_guardLeft > 0.0f) _guardLeft -= unscaledDeltaTime;
  if (_warmupLeft > 0.0f) {
    _warmupLeft -= unscaledDeltaTime;
    return;
  }
  _sampler.Push(unscaledDeltaTime * 1000.0f);
  _framesInWindow += 1.0f;
  if (_framesInWindow < static_cast<float>(_sampler.Capacity())) return;
  _framesInWindow = 0.0f;
  _medianMs = _sampler.MedianMs();
  _worstMs = _sampler.WorstMs();
  // The median and worst values stay current while adaptation is off or guarded. A window that
  // ends under the guard is discarded for decisions, and the next decision waits for another whole
  // window.
  if (!_adaptiveEnabled || _guardLeft > 0.0f) return;

  const float budget = _config->FrameBudgetMs(_tier);
  // For example, a 20 ms budget with a ratio of 1.2 steps down once the median exceeds 24 ms.
  if (_medianMs > budget * _config->downgradeRatio && _tier > PerformanceTier::Low) {
    _stableSeconds = 0.0f;
    ChangeTier(static_cast<PerformanceTier>(static_cast<int>(_tier) - 1),
               engine::Format("trung vị {0:F1} ms > ngân sách {1:F1} ms", _medianMs, budget));
    return;
  }
  if (_tier == PerformanceTier::Ultra) {
    _stableSeconds = 0.0f;
    return;
  }
  const float next = _config->FrameBudgetMs(static_cast<PerformanceTier>(static_cast<int>(_tier) + 1));
  if (_medianMs < next * _config->upgradeRatio) {
    // Credits the window's approximate length: 60 frames at a 10 ms median add 0.6 s.
    _stableSeconds += _medianMs * 0.001f * static_cast<float>(_sampler.Capacity());
    if (_stableSeconds >= _config->secondsStableBeforeUpgrade) {
      _stableSeconds = 0.0f;
      ChangeTier(static_cast<PerformanceTier>(static_cast<int>(_tier) + 1),
                 engine::Format("trung vị {0:F1} ms giữ vững dưới {1:F1} ms", _medianMs, next));
    }
  } else {
    // The calm time must be continuous, so one window over the limit starts it again from zero.
    _stableSeconds = 0.0f;
  }
}

}  // namespace Quorvel::Performance
