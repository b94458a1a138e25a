#include "kits/haptics/LoggingHapticProvider.h"

#include <numeric>

#include "engine/format/Format.h"
#include "kits/haptics/HapticKitLog.h"

namespace HapticKit {

void LoggingHapticProvider::Play(HapticType type, HapticIntensity intensity) {
  plays_.push_back({type, intensity, std::nullopt});
  if (writeLog_) HapticKitLog::Info(engine::Format("[HapticKit] Vibrate {0} at {1}", type, intensity));
}

void LoggingHapticProvider::PlayPattern(const HapticPattern& pattern) {
  plays_.push_back({HapticType::Light, HapticIntensity::Default, pattern});
  if (writeLog_) {
    const auto total = std::accumulate(pattern.timings.begin(), pattern.timings.end(), std::int64_t{0});
    HapticKitLog::Info(engine::Format("[HapticKit] Vibrate a pattern of {0} steps, {1} ms", pattern.timings.size(), total));
  }
}

void LoggingHapticProvider::Cancel() { ++cancels_; }

}  // namespace HapticKit
