#include "kits/haptics/HapticComboTracker.h"

#include "engine/core/Time.h"

namespace HapticKit {

const std::vector<int>& HapticComboTracker::DefaultThresholds() {
  static const std::vector<int> thresholds{1, 3, 6};
  return thresholds;
}

void HapticComboTracker::Configure(const std::vector<int>* thresholds, float resetSeconds) {
  _thresholds = thresholds ? *thresholds : DefaultThresholds();
  _resetSeconds = resetSeconds;
}

void HapticComboTracker::Reset() {
  _streak = 0;
  _lastCorrectTime = 0.0f;
}

void HapticComboTracker::CheckAutoReset(float now) {
  if (_resetSeconds > 0.0f && _lastCorrectTime > 0.0f && now - _lastCorrectTime > _resetSeconds) Reset();
}

int HapticComboTracker::GetComboLevel() const {
  int level = 0;
  for (int threshold : _thresholds) {
    if (_streak < threshold) break;
    ++level;
  }
  return level;
}

HapticIntensity HapticComboTracker::IntensityForLevel(int level) {
  if (level == 0) return HapticIntensity::Low;
  if (level == 1) return HapticIntensity::Medium;
  return HapticIntensity::High;
}

HapticComboResult HapticComboTracker::RecordCorrect(const HapticPattern& maxPattern) {
  const float now = engine::Time::RealtimeSinceStartup();
  CheckAutoReset(now);
  ++_streak;
  _lastCorrectTime = now;
  const int level = GetComboLevel();
  HapticComboResult r;
  r.Streak = _streak;
  r.Level = level;
  if (level == static_cast<int>(_thresholds.size())) {
    r.UsePattern = true;
    r.Type = HapticType::Light;
    r.Intensity = static_cast<HapticIntensity>(0);
    r.Pattern = maxPattern;
    return r;
  }
  r.Type = level < static_cast<int>(ComboTypes.size()) ? ComboTypes[static_cast<std::size_t>(level)] : HapticType::Heavy;
  r.Intensity = IntensityForLevel(level);
  return r;
}

}  // namespace HapticKit
