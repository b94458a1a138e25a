#pragma once
// Short texts of counts and durations for the screens. Counts 0..99 come from a table
// built once, so the common case formats nothing.

#include <array>
#include <string>

namespace Quorvel::Util {

class FormatUtils {
 public:
  // The decimal texts of 0..99.
  static const std::array<std::string, 100>& SmallNumbers();

  // The decimal text of the value (a minus sign for negatives, no grouping).
  static std::string Count(int value);
  // "mm:ss" below an hour, else "h:mm:ss"; negative values count as 0.
  static std::string FormatSecondsTime(int totalSeconds);
  // "{n}s" below a minute, "{n}m" below an hour, "{n}h" below a day, else "{n}d";
  // divisions truncate.
  static std::string FormatSecondsReward(int secondsAmount);
};

}  // namespace Quorvel::Util
