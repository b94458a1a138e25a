/*
 * Puts the SDK's tag in front of each message and passes it to the engine's log at the matching
 * level, with the context handed on unchanged.
 */
#include "sdk/core/OVDebug.h"

#include <string>

namespace Olvane::Sdk {

namespace {
// Builds an owned string, since the views cannot simply be joined.
std::string Tagged(std::string_view message) { return std::string(OVDebug::TAG) + std::string(message); }
}  // namespace

void OVDebug::Log(std::string_view message, const engine::ILogContext* context) {
  engine::Log::Info(Tagged(message), context);
}
void OVDebug::LogWarning(std::string_view message, const engine::ILogContext* context) {
  engine::Log::Warning(Tagged(message), context);
}
void OVDebug::LogError(std::string_view message, const engine::ILogContext* context) {
  engine::Log::Error(Tagged(message), context);
}

}  // namespace Olvane::Sdk
