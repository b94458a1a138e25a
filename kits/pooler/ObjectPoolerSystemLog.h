#pragma once
// The pooler kit's log. Messages reach the engine log unchanged: every message carries its
// own bracketed tag ("[GameObjectPool]", "[PoolManager]", ...), so nothing is added here.

#include <exception>
#include <string_view>

#include "engine/log/Log.h"

class ObjectPoolerSystemLog {
 public:
  static void Info(std::string_view message, const engine::ILogContext* context = nullptr);
  static void Warning(std::string_view message, const engine::ILogContext* context = nullptr);
  static void Error(std::string_view message, const engine::ILogContext* context = nullptr);
  static void Exception(const std::exception& exception, const engine::ILogContext* context = nullptr);
  static void Exception(std::exception_ptr exception, const engine::ILogContext* context = nullptr);
};
