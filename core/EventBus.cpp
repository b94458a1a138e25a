/*
 * Keeps one immutable handler chain per signal slot in a vector indexed by slot number. The typed
 * templates of the base class build the chains and reach them through FindChain and StoreChain.
 */
#include "core/EventBus.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

namespace Quorvel::Core {

namespace detail {

void LogDroppedHandler(const std::string& signalType) {
  engine::Log::Warning("[EventBus] Dropped a handler whose target is gone: " + signalType);
}

// The counter is shared by the whole process, so a type has the same slot in every bus. Only
// uniqueness matters, hence the relaxed order.
std::size_t NextSignalSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace detail

EventBus::EventBus() { _chains.reserve(32); }

void EventBus::Clear() { _chains.clear(); }

std::size_t EventBus::TypeCount() const {
  const auto set = std::count_if(_chains.begin(), _chains.end(), [](const auto& c) { return c != nullptr; });
  return static_cast<std::size_t>(set);
}

detail::ChainPtr EventBus::FindChain(std::size_t slot) const {
  return slot < _chains.size() ? _chains[slot] : nullptr;
}

void EventBus::StoreChain(std::size_t slot, detail::ChainPtr chain) {
  if (!chain || chain->Count() == 0) {
    if (slot < _chains.size()) _chains[slot] = nullptr;
    return;
  }
  // Slots are handed out globally, so this bus may first meet a high one; the gap fills with
  // nulls.
  if (slot >= _chains.size()) _chains.resize(slot + 1);
  _chains[slot] = std::move(chain);
}

}  // namespace Quorvel::Core
