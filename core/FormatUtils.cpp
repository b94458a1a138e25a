/*
 * Builds short count and duration texts, serving small counts from a table filled on first use and
 * formatting the rest.
 */
#include "core/FormatUtils.h"

#include "engine/format/Format.h"

namespace Quorvel::Util {

const std::array<std::string, 100>& FormatUtils::SmallNumbers() {
  static const std::array<std::string, 100> table = [] {
    std::array<std::string, 100> t;
    for (int i = 0; i < 100; ++i) t[static_cast<std::size_t>(i)] = engine::Format("{0}", i);
    return t;
  }();
  return table;
}

std::string FormatUtils::Count(int value) {
  // The lower bound matters too: a negative value cast to size_t would index far outside the
  // table.
  if (value >= 0 && value <= 99) return SmallNumbers()[static_cast<std::size_t>(value)];
  return engine::Format("{0}", value);
}

std::string FormatUtils::FormatSecondsTime(int totalSeconds) {
  const int total = totalSeconds < 0 ? 0 : totalSeconds;
  const int hours = total / 3600;
  const int minutes = (total % 3600) / 60;
  const int seconds = total % 60;
  // 3599 gives "59:59" and 3725 gives "1:02:05".
  if (total < 3600) return engine::Format("{0:00}:{1:00}", total / 60, seconds);
  return engine::Format("{0}:{1:00}:{2:00}", hours, minutes, seconds);
}

std::string FormatUtils::FormatSecondsReward(int secondsAmount) {
  // Negative amounts also land here, so -90 gives "-90s". Larger units drop the remainder: 7199
  // gives "1h".
  if (secondsAmount < 60) return engine::Format("{0}s", secondsAmount);
  if (secondsAmount < 3600) return engine::Format("{0}m", secondsAmount / 60);
  if (secondsAmount < 86400) return engine::Format("{0}h", secondsAmount / 3600);
  return engine::Format("{0}d", secondsAmount / 86400);
}

}  // namespace Quorvel::Util
