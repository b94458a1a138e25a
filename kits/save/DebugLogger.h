#pragma once
// The save kit's log: every line starts with "[SaveLoad] ". Information and warnings can
// be switched off; errors are always written.

#include <string_view>

namespace CoreModules::SaveLoadSystem {

class DebugLogger {
 public:
  static bool Enabled();
  static void SetEnabled(bool enabled);

  static void Log(std::string_view message);
  static void Warn(std::string_view message);
  static void Error(std::string_view message);
};

}  // namespace CoreModules::SaveLoadSystem
