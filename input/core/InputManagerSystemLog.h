#pragma once
// The input library's one way into the engine log. Messages pass unchanged: callers put
// their own bracketed tag first ("[InputManager] ..."); there is no level switch.

#include <exception>
#include <string_view>

#include "engine/log/Log.h"

class InputManagerSystemLog {
 public:
  static void Info(std::string_view message);
  static void Info(std::string_view message, const engine::ILogContext* context);
  static void Warning(std::string_view message);
  static void Warning(std::string_view message, const engine::ILogContext* context);
  static void Error(std::string_view message);
  static void Error(std::string_view message, const engine::ILogContext* context);
  static void Exception(const std::exception& exception);
  static void Exception(const std::exception& exception, const engine::ILogContext* context);
};
