/*
 * Joins the tag, the event name and the exception text into one line, such as "[Tag] Exception in
 * OnX handler: text", and logs it as an error.
 */
#include "input/gestures/GestureEvents.h"

namespace CoreModules::InputManagerSystem::detail {

void ReportGestureHandlerException(std::string_view tag, std::string_view eventName, const char* what) {
  std::string message = "[";
  message += tag;
  message += "] Exception in ";
  message += eventName;
  message += " handler: ";
  message += what;
  InputManagerSystemLog::Error(message);
}

}  // namespace CoreModules::InputManagerSystem::detail
