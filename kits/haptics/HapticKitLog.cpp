#include "kits/haptics/HapticKitLog.h"

#include "engine/log/Log.h"

namespace HapticKit {

void HapticKitLog::Info(std::string_view message) { engine::Log::Info(message); }
void HapticKitLog::Warning(std::string_view message) { engine::Log::Warning(message); }
void HapticKitLog::Error(std::string_view message) { engine::Log::Error(message); }

}  // namespace HapticKit
