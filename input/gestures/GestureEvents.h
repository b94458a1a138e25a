#pragma once
// Raising a gesture component's events: a subscriber-less event is skipped, and a handler
// that throws is logged with the component's tag and stops only that raise, so the
// component's own state update always completes.

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "input/core/InputEventDispatcher.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::detail {

void ReportGestureHandlerException(std::string_view tag, std::string_view eventName, const char* what);

template <class Event, class... Args>
void RaiseGuarded(Event& event, std::string_view tag, std::string_view eventName, const Args&... args) {
  if (event.Empty()) return;
  try {
    event.Invoke(args...);
  } catch (const std::exception& e) {
    ReportGestureHandlerException(tag, eventName, e.what());
  } catch (...) {
    ReportGestureHandlerException(tag, eventName, "unknown exception");
  }
}

}  // namespace CoreModules::InputManagerSystem::detail
