#pragma once
// A multicast event: handlers are called in subscription order over a snapshot, so a
// handler may subscribe or unsubscribe during the call. Handlers whose target is gone
// are skipped and dropped.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <vector>

#include "engine/delegates/Delegate.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = Action<Args...>;

  void Add(Handler h) {
    if (h) handlers_.push_back(std::move(h));
  }
  // Removes the most recent subscription equal to h.
  void Remove(const Handler& h) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (*it == h) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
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
    return std::find(handlers_.begin(), handlers_.end(), h) != handlers_.end();
  }
  std::size_t Count() const { return handlers_.size(); }
  bool Empty() const { return handlers_.empty(); }
  void Clear() { handlers_.clear(); }

 private:
  template <class Call>
  void Each(Call&& call) {
    if (handlers_.empty()) return;
    const std::vector<Handler> snapshot = handlers_;
    bool sawDead = false;
    for (const Handler& h : snapshot) {
      if (!h.IsAlive()) {
        sawDead = true;
        continue;
      }
      call(h);
    }
    if (sawDead) {
      std::erase_if(handlers_, [](const Handler& h) { return !h.IsAlive(); });
    }
  }

  std::vector<Handler> handlers_;
};

}  // namespace engine
