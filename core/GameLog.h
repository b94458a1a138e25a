#pragma once
// The base kit's log front: messages go to the engine's log unchanged, at the same level.

#include <string_view>

#include "engine/log/Log.h"

class GameLog {
 public:
  static void Info(std::string_view message, const engine::ILogContext* context = nullptr) {
    engine::Log::Info(message, context);
  }
  static void Warning(std::string_view message, const engine::ILogContext* context = nullptr) {
    engine::Log::Warning(message, context);
  }
  static void Error(std::string_view message, const engine::ILogContext* context = nullptr) {
    engine::Log::Error(message, context);
  }
};
