/*
 * Stands in for a vibrating device by recording requests and, when asked, logging them. Both kinds
 * of play go through Keep first, so the record grows even with logging off.
 */
#include "kits/haptics/LoggingHapticProvider.h"

#include <array>
#include <numeric>

#include "engine/format/Format.h"
#include "kits/haptics/HapticKitLog.h"

namespace HapticKit {

void LoggingHapticProvider::Keep(Played played) {
  // At 512 records the oldest 257 go, leaving 255; the push then makes 256, so Plays can still
  // return its full count and the reserved space is never outgrown.
  if (plays_.size() >= 2 * MaxKeptPlays)
    plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(plays_.size() - MaxKeptPlays + 1));
  plays_.push_back(std::move(played));
}

template <class... Args>
void LoggingHapticProvider::WriteLine(std::string_view format, const Args&... args) {
  // Formatted into a text kept from line to line: a vibration allocates nothing once it has grown.
  const std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(args)...};
  line_.clear();
  engine::FormatTo(line_, format, list);
  HapticKitLog::Info(line_);
}

void LoggingHapticProvider::Play(HapticType type, HapticIntensity intensity) {
  Keep({type, intensity, std::nullopt});
  if (writeLog_) WriteLine("[HapticKit] Vibrate {0} at {1}", type, intensity);
}

void LoggingHapticProvider::PlayPattern(const HapticPattern& pattern) {
  // Type and intensity are mere fillers here; the pattern being set marks the record.
  Keep({HapticType::Light, HapticIntensity::Default, pattern});
  if (writeLog_) {
    // The 64-bit zero also sets the type in which the sum is kept.
    const auto total = std::accumulate(pattern.timings.begin(), pattern.timings.end(), std::int64_t{0});
    WriteLine("[HapticKit] Vibrate a pattern of {0} steps, {1} ms", pattern.timings.size(), total);
  }
}

void LoggingHapticProvider::Cancel() { ++cancels_; }

}  // namespace HapticKit
