#pragma once
// The one way work crosses threads: any thread posts, the frame loop drains on the main
// thread once a frame (after the physics steps, before the per-frame calls). Actions
// posted during the drain run in the same drain.

#include <atomic>
#include <cstddef>
#include <functional>

namespace engine {

namespace detail {
// The queue's length, written under the lock: the drain of an empty queue (nearly every frame)
// reads it inline instead of taking the lock. A post racing that read from another thread runs
// in the next drain, as it would had it come just after the drain locked.
inline std::atomic<std::size_t> g_mainThreadQueued{0};
}  // namespace detail

class Runtime;

class MainThreadQueue {
 public:
  static void Post(std::function<void()> action);  // thread-safe
  static std::size_t Pending();
  static void Clear();

 private:
  friend class Runtime;
  static void Drain() {  // the frame loop, main thread; exceptions are logged
    if (detail::g_mainThreadQueued.load(std::memory_order_acquire) != 0)
      DrainQueued();
  }
  static void DrainQueued();
};

}  // namespace engine
