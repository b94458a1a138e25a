#pragma once

#include <string>

namespace HapticKit {

class HapticKitVersion {
 public:
  static constexpr const char* Version = "1.0.2";
  static constexpr int Build = 2;
  static constexpr const char* ReleaseDate = "2026-02-21";
  // "HapticKit v1.0.2 (Build 2) - 2026-02-21"
  static std::string GetFullVersionString();
};

}  // namespace HapticKit
