/*
 * Forwards the kit's log calls, with their optional context, to the engine log.
 */
#include "kits/pooler/ObjectPoolerSystemLog.h"

void ObjectPoolerSystemLog::Info(std::string_view message, const engine::ILogContext* context) {
  engine::Log::Info(message, context);
}

void ObjectPoolerSystemLog::Warning(std::string_view message, const engine::ILogContext* context) {
  engine::Log::Warning(message, context);
}

void ObjectPoolerSystemLog::Error(std::string_view message, const engine::ILogContext* context) {
  engine::Log::Error(message, context);
}

void ObjectPoolerSystemLog::Exception(const std::exception& exception, const engine::ILogContext* context) {
  engine::Log::Exception(exception, context);
}

// The pointer is taken by value, so moving it hands this call's share of the exception on to the
// engine log instead of taking another.
void ObjectPoolerSystemLog::Exception(std::exception_ptr exception, const engine::ILogContext* context) {
  engine::Log::Exception(std::move(exception), context);
}
