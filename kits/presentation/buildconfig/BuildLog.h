#pragma once
// The build kit's small log front: a handler (the engine log by default) behind
// Info / Warning / Error, and the switch the build-configuration manager sets for logging.

#include <memory>
#include <string_view>

#include "engine/log/Log.h"

namespace CoreModules::BuildPipelineSystem {

class IBuildLogHandler {
 public:
  virtual ~IBuildLogHandler() = default;
  virtual void Info(std::string_view message, const engine::ILogContext* context) = 0;
  virtual void Warning(std::string_view message, const engine::ILogContext* context) = 0;
  virtual void Error(std::string_view message, const engine::ILogContext* context) = 0;
};

class HostraBuildLogHandler final : public IBuildLogHandler {
 public:
  void Info(std::string_view message, const engine::ILogContext* context) override { engine::Log::Info(message, context); }
  void Warning(std::string_view message, const engine::ILogContext* context) override { engine::Log::Warning(message, context); }
  void Error(std::string_view message, const engine::ILogContext* context) override { engine::Log::Error(message, context); }
};

class BuildLog {
 public:
  // None puts the engine log back.
  static void SetHandler(std::shared_ptr<IBuildLogHandler> handler);
  static void Info(std::string_view message, const engine::ILogContext* context = nullptr);
  static void Warning(std::string_view message, const engine::ILogContext* context = nullptr);
  static void Error(std::string_view message, const engine::ILogContext* context = nullptr);

  // The engine log has no global switch; this is the one the manager writes and that
  // information and warning lines of the build kit obey (errors always go out).
  static bool LoggerEnabled();
  static void SetLoggerEnabled(bool enabled);
};

}  // namespace CoreModules::BuildPipelineSystem
