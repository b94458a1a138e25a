#pragma once
// A multicast event: handlers are called in subscription order over a snapshot, so a
// handler may subscribe or unsubscribe during the call. Handlers whose target is gone
// are skipped and dropped.
//
// The handler list is immutable and shared: subscribing builds a new list, raising only
// takes a reference to the current one, so a raise allocates nothing.
//
// Listen subscribes like Add and answers a Subscription that removes the handler when it is
// destroyed. A copy of an event copies its handlers, not the subscriptions made on it.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

#include "engine/delegates/Delegate.h"
#include "engine/delegates/Subscription.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = Action<Args...>;

  Event() = default;
  Event(const Event& other) : handlers_(other.handlers_) {}
  Event(Event&& other) noexcept : handlers_(std::move(other.handlers_)) {}
  // Subscriptions made on this event stay with it; only the handlers are replaced.
  Event& operator=(const Event& other) {
    handlers_ = other.handlers_;
    return *this;
  }
  Event& operator=(Event&& other) noexcept {
    handlers_ = std::move(other.handlers_);
    return *this;
  }
  ~Event() = default;

  void Add(Handler h) {
    if (!h) return;
    auto next = Copy();
    next->push_back(std::move(h));
    handlers_ = std::move(next);
  }
  // Removes the most recent subscription equal to h.
  void Remove(const Handler& h) {
    if (!handlers_) return;
    const auto& list = *handlers_;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (*it == h) {
        auto next = Copy();
        next->erase(next->begin() + (std::prev(it.base()) - list.begin()));
        handlers_ = std::move(next);
        return;
      }
    }
  }
  // Adds h and answers the token that removes it again (an empty token for a null h).
  [[nodiscard]] Subscription Listen(Handler h) {
    if (!h) return {};
    Add(h);
    return Subscription(Alive(), [this, h = std::move(h)] { Remove(h); });
  }
  Event& operator+=(Handler h) {
    Add(std::move(h));
    return *this;
  }
  Event& operator-=(const Handler& h) {
    Remove(h);
    return *this;
  }

  void Invoke(Args... args) {
    Each([&](const Handler& h) { h(args...); });
  }
  // As Invoke, but an exception from one handler goes to onError(std::exception_ptr) and
  // the remaining handlers still run.
  template <class OnError>
  void InvokeCatching(OnError&& onError, Args... args) {
    Each([&](const Handler& h) {
      try {
        h(args...);
      } catch (...) {
        onError(std::current_exception());
      }
    });
  }
  void operator()(Args... args) { Invoke(args...); }

  bool Contains(const Handler& h) const {
    return handlers_ && std::find(handlers_->begin(), handlers_->end(), h) != handlers_->end();
  }
  std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
  bool Empty() const { return Count() == 0; }
  void Clear() { handlers_.reset(); }

 private:
  using List = std::vector<Handler>;

  std::shared_ptr<List> Copy() const { return handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>(); }

  template <class Call>
  void Each(Call&& call) {
    if (!handlers_) return;
    const std::shared_ptr<const List> snapshot = handlers_;
    bool sawDead = false;
    for (const Handler& h : *snapshot) {
      if (!h.IsAlive()) {
        sawDead = true;
        continue;
      }
      call(h);
    }
    if (sawDead && handlers_) {
      auto next = Copy();
      std::erase_if(*next, [](const Handler& h) { return !h.IsAlive(); });
      handlers_ = std::move(next);
    }
  }

  // Tells subscriptions whether this event still exists; made on the first Listen.
  LivenessToken Alive() {
    if (!alive_) alive_ = std::make_shared<char>(0);
    return alive_;
  }

  std::shared_ptr<List> handlers_;
  std::shared_ptr<const void> alive_;
};

}  // namespace engine
