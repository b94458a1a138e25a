/*
 * Three one-line forwards keep the kit's severities matched one to one with those of engine::Log.
 */
#include "kits/audio/AudioKitLog.h"

#include "engine/log/Log.h"

namespace AudioKit {

void AudioKitLog::Info(std::string_view message) { engine::Log::Info(message); }
void AudioKitLog::Warning(std::string_view message) { engine::Log::Warning(message); }
void AudioKitLog::Error(std::string_view message) { engine::Log::Error(message); }

}  // namespace AudioKit
