/*
 * Routes the build kit's messages to one replaceable handler, with a process-wide switch in front
 * of information and warnings. Handler and switch are function statics, created on first use, so
 * logging works before anyone configures it.
 */
#include "kits/presentation/buildconfig/BuildLog.h"

namespace CoreModules::BuildPipelineSystem {

namespace {
std::shared_ptr<IBuildLogHandler>& Handler() {
  static std::shared_ptr<IBuildLogHandler> handler = std::make_shared<HostraBuildLogHandler>();
  return handler;
}
bool& Enabled() {
  static bool enabled = true;
  return enabled;
}
}  // namespace

void BuildLog::SetHandler(std::shared_ptr<IBuildLogHandler> handler) {
  Handler() = handler ? std::move(handler) : std::make_shared<HostraBuildLogHandler>();
}
void BuildLog::Info(std::string_view m, const engine::ILogContext* c) {
  if (Enabled()) Handler()->Info(m, c);
}
void BuildLog::Warning(std::string_view m, const engine::ILogContext* c) {
  if (Enabled()) Handler()->Warning(m, c);
}
// Skips the Enabled test on purpose: switching logging off must not hide errors.
void BuildLog::Error(std::string_view m, const engine::ILogContext* c) { Handler()->Error(m, c); }
bool BuildLog::LoggerEnabled() { return Enabled(); }
void BuildLog::SetLoggerEnabled(bool enabled) { Enabled() = enabled; }

}  // namespace CoreModules::BuildPipelineSystem
