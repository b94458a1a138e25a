#pragma once
// The typed, synchronous, in-process message channel of the game. A publisher hands a
// signal record to the bus; every handler subscribed to that record's type is called, in
// subscription order, with its own copy.
//
// Handlers are engine::Action<T>: two built from the same object and member function are
// the same handler. Chains are immutable: subscribing or unsubscribing stores a new chain,
// so a publish that is running keeps calling the chain it started with. A handler that
// throws ends that publish (the exception is logged); later handlers run again on the
// next publish. A handler whose target is gone (an engine component, or any object that
// derives engine::LivenessSource) is skipped and dropped with a warning instead of being
// called. Main thread only.
//
// Listen subscribes like Subscribe and answers an engine::Subscription that unsubscribes
// when it is destroyed (and does nothing once the bus is gone), so a listener keeps one
// member instead of unsubscribing by hand in OnDestroy.
//
// The typed operations are templates and live here; an implementation only stores the
// chains by type, each type known by a small number of its own.

#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/TypeName.h"
#include "engine/delegates/Delegate.h"
#include "engine/delegates/Subscription.h"
#include "engine/log/Log.h"

namespace Quorvel::Core {

namespace detail {

class HandlerChainBase {
 public:
  virtual ~HandlerChainBase() = default;
  virtual std::size_t Count() const = 0;
};

// One signal type's handlers; never changed once stored.
template <class T>
class HandlerChain final : public HandlerChainBase {
 public:
  explicit HandlerChain(std::vector<engine::Action<T>> handlers) : Handlers(std::move(handlers)) {}
  std::size_t Count() const override { return Handlers.size(); }

  const std::vector<engine::Action<T>> Handlers;
};

using ChainPtr = std::shared_ptr<const HandlerChainBase>;

void LogDroppedHandler(const std::string& signalType);

// A dense number per signal type, taken on the type's first use: a bus finds a chain by index
// instead of hashing the type's name on every publish.
std::size_t NextSignalSlot();
template <class T>
std::size_t SignalSlot() {
  static const std::size_t slot = NextSignalSlot();
  return slot;
}

}  // namespace detail

class IEventBus {
 public:
  IEventBus() = default;
  // A copy starts without the subscriptions' token: tokens belong to the bus that made them.
  IEventBus(const IEventBus&) {}
  IEventBus& operator=(const IEventBus&) { return *this; }
  virtual ~IEventBus() = default;

  // A null handler is ignored. A handler subscribed twice is called twice per publish.
  template <class T>
  void Subscribe(engine::Action<T> handler);
  // Removes the last subscription equal to the handler; unknown or null: nothing.
  template <class T>
  void Unsubscribe(const engine::Action<T>& handler);
  // Calls T's chain as it is now. Never throws because of a handler.
  template <class T>
  void Publish(const T& signal);
  virtual void Clear() = 0;

  // Member-function shorthands: bus.Subscribe(this, &Hud::OnLevelWon).
  template <class C, class T>
  void Subscribe(C* target, void (C::*method)(T)) {
    Subscribe(engine::Action<std::remove_cvref_t<T>>(target, method));
  }
  template <class C, class T>
  void Unsubscribe(C* target, void (C::*method)(T)) {
    Unsubscribe(engine::Action<std::remove_cvref_t<T>>(target, method));
  }

  // Subscribes and answers the token that unsubscribes again; a null handler gives an
  // empty token.
  template <class T>
  [[nodiscard]] engine::Subscription Listen(engine::Action<T> handler);
  template <class C, class T>
  [[nodiscard]] engine::Subscription Listen(C* target, void (C::*method)(T)) {
    return Listen(engine::Action<std::remove_cvref_t<T>>(target, method));
  }

 protected:
  // The chain stored for a type (by its detail::SignalSlot), or null.
  virtual detail::ChainPtr FindChain(std::size_t slot) const = 0;
  // Stores the chain for a type (by its detail::SignalSlot); null removes the type.
  virtual void StoreChain(std::size_t slot, detail::ChainPtr chain) = 0;

 private:
  template <class T>
  void DropDeadHandlers();
  engine::LivenessToken Alive() {
    if (!alive_) alive_ = std::make_shared<char>(0);
    return alive_;
  }

  // Tells subscriptions whether this bus still exists; made on the first Listen.
  std::shared_ptr<const void> alive_;
};

// --- templates ---------------------------------------------------------------------------

template <class T>
void IEventBus::Subscribe(engine::Action<T> handler) {
  static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "signals are plain value records");
  if (!handler) return;
  std::vector<engine::Action<T>> handlers;
  if (const detail::ChainPtr current = FindChain(detail::SignalSlot<T>())) {
    const auto& old = static_cast<const detail::HandlerChain<T>&>(*current).Handlers;
    handlers.reserve(old.size() + 1);
    handlers = old;
  }
  handlers.push_back(std::move(handler));
  StoreChain(detail::SignalSlot<T>(), std::make_shared<const detail::HandlerChain<T>>(std::move(handlers)));
}

template <class T>
void IEventBus::Unsubscribe(const engine::Action<T>& handler) {
  if (!handler) return;
  const detail::ChainPtr current = FindChain(detail::SignalSlot<T>());
  if (!current) return;
  const auto& old = static_cast<const detail::HandlerChain<T>&>(*current).Handlers;
  for (std::size_t i = old.size(); i-- > 0;) {
    if (!(old[i] == handler)) continue;
    if (old.size() == 1) {
      StoreChain(detail::SignalSlot<T>(), nullptr);
      return;
    }
    std::vector<engine::Action<T>> handlers;
    handlers.reserve(old.size() - 1);
    handlers.insert(handlers.end(), old.begin(), old.begin() + static_cast<std::ptrdiff_t>(i));
    handlers.insert(handlers.end(), old.begin() + static_cast<std::ptrdiff_t>(i) + 1, old.end());
    StoreChain(detail::SignalSlot<T>(), std::make_shared<const detail::HandlerChain<T>>(std::move(handlers)));
    return;
  }
}

template <class T>
engine::Subscription IEventBus::Listen(engine::Action<T> handler) {
  if (!handler) return {};
  Subscribe(handler);
  return engine::Subscription(Alive(), [this, handler = std::move(handler)] { Unsubscribe(handler); });
}

template <class T>
void IEventBus::Publish(const T& signal) {
  // Holding the chain keeps it alive even if a handler replaces or removes it.
  const detail::ChainPtr chain = FindChain(detail::SignalSlot<T>());
  if (!chain) return;
  const auto& handlers = static_cast<const detail::HandlerChain<T>&>(*chain).Handlers;
  bool sawDead = false;
  try {
    for (const engine::Action<T>& handler : handlers) {
      if (!handler.IsAlive()) {
        sawDead = true;
        continue;
      }
      handler(signal);  // the parameter is the handler's own copy
    }
  } catch (...) {
    engine::Log::Exception(std::current_exception());
  }
  if (sawDead) DropDeadHandlers<T>();
}

template <class T>
void IEventBus::DropDeadHandlers() {
  // The chain may have changed during the publish; clean the one stored now.
  const detail::ChainPtr current = FindChain(detail::SignalSlot<T>());
  if (!current) return;
  const auto& old = static_cast<const detail::HandlerChain<T>&>(*current).Handlers;
  std::vector<engine::Action<T>> alive;
  alive.reserve(old.size());
  for (const engine::Action<T>& h : old) {
    if (h.IsAlive()) alive.push_back(h);
  }
  const std::size_t dropped = old.size() - alive.size();
  if (dropped == 0) return;
  StoreChain(detail::SignalSlot<T>(), alive.empty() ? nullptr : std::make_shared<const detail::HandlerChain<T>>(std::move(alive)));
  for (std::size_t i = 0; i < dropped; ++i) detail::LogDroppedHandler(ShortTypeName<T>());
}

}  // namespace Quorvel::Core
