/*
 * Copies each message into a new string behind the kit's prefix and passes it to the engine log;
 * only errors carry a context.
 */
#include "kits/presentation/coins/CoinKitLog.h"

#include <string>

namespace CoreModules::CoinKit {

void CoinKitLog::Info(std::string_view m) { engine::Log::Info("[CoinKit] " + std::string(m)); }
void CoinKitLog::Warn(std::string_view m) { engine::Log::Warning("[CoinKit] " + std::string(m)); }
void CoinKitLog::Error(std::string_view m, const engine::ILogContext* c) { engine::Log::Error("[CoinKit] " + std::string(m), c); }

}  // namespace CoreModules::CoinKit
