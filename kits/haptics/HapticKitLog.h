#pragma once
// The haptic kit's log: messages go to the engine log unchanged.

#include <string_view>

namespace HapticKit {

class HapticKitLog {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
};

}  // namespace HapticKit
