#pragma once
// The SDK layer's log front: every message carries the tag "[Olvane] ".

#include <string_view>

#include "engine/log/Log.h"

namespace Olvane::Sdk {

class OVDebug {
 public:
  static constexpr std::string_view DEFINE = "OLVANE_DEBUG";
  static constexpr std::string_view TAG = "[Olvane] ";

  static void Log(std::string_view message, const engine::ILogContext* context = nullptr);
  static void LogWarning(std::string_view message, const engine::ILogContext* context = nullptr);
  static void LogError(std::string_view message, const engine::ILogContext* context = nullptr);
};

}  // namespace Olvane::Sdk
