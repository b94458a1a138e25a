#pragma once
// The game's event bus: one per gameplay scene, registered in the locator as IEventBus.
// Publishing is one indexed read and a call per handler; it allocates nothing.

#include <cstddef>
#include <vector>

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
    const detail::ChainPtr chain = FindChain(detail::SignalSlot<T>());
    return chain ? chain->Count() : 0;
  }
  std::size_t TypeCount() const;

 protected:
  detail::ChainPtr FindChain(std::size_t slot) const override;
  void StoreChain(std::size_t slot, detail::ChainPtr chain) override;

 private:
  // By signal slot; an entry is set only while its chain holds at least one handler.
  std::vector<detail::ChainPtr> _chains;
};

}  // namespace Quorvel::Core
