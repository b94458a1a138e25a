#pragma once
// The audio kit's log: messages go to the engine log unchanged, carrying their own
// bracketed tag ("[AudioKit]", "[AudioPreloadManager]").

#include <string_view>

namespace AudioKit {

class AudioKitLog {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
};

}  // namespace AudioKit
