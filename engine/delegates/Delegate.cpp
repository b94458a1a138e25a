/*
 * Hands out process-wide ids from 1, because 0 marks a delegate without one.
 */
#include "engine/delegates/Delegate.h"

namespace engine::detail {

std::uint64_t NextDelegateId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine::detail
