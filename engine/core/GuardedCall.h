#pragma once
// The loop's calls into game code: an exception out of one is logged with its context and the
// loop goes on. A template, so the hot passes call without wrapping the call in a std::function.

#include <exception>

#include "engine/log/Log.h"

namespace engine::detail {

template <class Fn>
bool GuardedCall(const ILogContext* context, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::Exception(e, context);
  } catch (...) {
    Log::Exception(std::current_exception(), context);
  }
  return false;
}

}  // namespace engine::detail
