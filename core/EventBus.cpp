#include "core/EventBus.h"

#include <string>
#include <utility>

namespace Quorvel::Core {

namespace detail {

void LogDroppedHandler(const std::string& signalType) {
  engine::Log::Warning("[EventBus] Dropped a handler whose target is gone: " + signalType);
}

}  // namespace detail

EventBus::EventBus() { _handlers.reserve(32); }

void EventBus::Clear() { _handlers.clear(); }

detail::ChainPtr EventBus::FindChain(std::type_index type) const {
  const auto it = _handlers.find(type);
  return it == _handlers.end() ? nullptr : it->second;
}

void EventBus::StoreChain(std::type_index type, detail::ChainPtr chain) {
  if (!chain || chain->Count() == 0) {
    _handlers.erase(type);
    return;
  }
  _handlers.insert_or_assign(type, std::move(chain));
}

}  // namespace Quorvel::Core
