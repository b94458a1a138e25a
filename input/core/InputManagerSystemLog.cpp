/*
 * Forwards each call to the engine::Log function of the same name, adding no state, formatting or
 * filtering.
 */
#include "input/core/InputManagerSystemLog.h"

void InputManagerSystemLog::Info(std::string_view message) { engine::Log::Info(message); }
// The overloads stay separate so that a call without a context reaches the engine's own
// context-free form instead of passing a null pointer.
void InputManagerSystemLog::Info(std::string_view message, const engine::ILogContext* context) {
  engine::Log::Info(message, context);
}
void InputManagerSystemLog::Warning(std::string_view message) { engine::Log::Warning(message); }
void InputManagerSystemLog::Warning(std::string_view message, const engine::ILogContext* context) {
  engine::Log::Warning(message, context);
}
void InputManagerSystemLog::Error(std::string_view message) { engine::Log::Error(message); }
void InputManagerSystemLog::Error(std::string_view message, const engine::ILogContext* context) {
  engine::Log::Error(message, context);
}
// Taking the exception by reference keeps its derived type intact; a by-value parameter would
// slice it.
void InputManagerSystemLog::Exception(const std::exception& exception) { engine::Log::Exception(exception); }
void InputManagerSystemLog::Exception(const std::exception& exception, const engine::ILogContext* context) {
  engine::Log::Exception(exception, context);
}
