#pragma once
// The game's event bus: one per gameplay scene, registered in the locator as IEventBus.
// Publishing is one hash look-up and a call per handler; it allocates nothing.

#include <cstddef>
#include <typeindex>
#include <unordered_map>

#include "core/IEventBus.h"

namespace Quorvel::Core {

class EventBus final : public IEventBus {
 public:
  EventBus();

  void Clear() override;

  // Diagnostics: handlers subscribed for T (0 when T has no chain), and the number of
  // types that have one.
  template <class T>
  std::size_t HandlerCount() const {
    const detail::ChainPtr chain = FindChain(typeid(T));
    return chain ? chain->Count() : 0;
  }
  std::size_t TypeCount() const { return _handlers.size(); }

 protected:
  detail::ChainPtr FindChain(std::type_index type) const override;
  void StoreChain(std::type_index type, detail::ChainPtr chain) override;

 private:
  // A key is present only while its chain holds at least one handler.
  std::unordered_map<std::type_index, detail::ChainPtr> _handlers;
};

}  // namespace Quorvel::Core
