#pragma once
// The coin kit's log: "[CoinKit] " before every message.

#include <string_view>

#include "engine/log/Log.h"

namespace CoreModules::CoinKit {

struct CoinKitLog {
  static void Info(std::string_view message);
  static void Warn(std::string_view message);
  static void Error(std::string_view message, const engine::ILogContext* context = nullptr);
};

}  // namespace CoreModules::CoinKit
