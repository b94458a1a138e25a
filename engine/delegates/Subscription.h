#pragma once
// A subscription that ends itself: the event or bus that made it removes the handler when
// the token is destroyed or reset. Keep one as a member instead of unsubscribing by hand in
// OnDestroy. The token knows when its source is gone first and then does nothing.
//
//   engine::Subscription levelWon_;
//   void OnStart() override { levelWon_ = bus->Listen(this, &Hud::OnLevelWon); }

#include <functional>
#include <utility>

#include "engine/delegates/Delegate.h"

namespace engine {

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  // `remove` runs at most once, and only while `source` is alive.
  Subscription(LivenessToken source, std::function<void()> remove)
      : source_(std::move(source)), remove_(std::move(remove)) {}
  Subscription(Subscription&& other) noexcept
      : source_(std::move(other.source_)), remove_(std::exchange(other.remove_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      source_ = std::move(other.source_);
      remove_ = std::exchange(other.remove_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Removes the handler now (nothing when it is already gone).
  void Reset() {
    auto remove = std::exchange(remove_, nullptr);
    if (remove && !source_.expired()) remove();
    source_.reset();
  }
  // True while the handler is subscribed through this token.
  bool Active() const { return remove_ && !source_.expired(); }
  explicit operator bool() const { return Active(); }

 private:
  LivenessToken source_;
  std::function<void()> remove_;
};

}  // namespace engine
