#include "engine/core/MainThread.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::mutex& QueueMutex() {
  static std::mutex m;
  return m;
}
std::deque<std::function<void()>>& Queue() {
  static std::deque<std::function<void()>> q;
  return q;
}
// The queue's length, written under the lock: the drain of an empty queue (nearly every frame)
// reads it instead of taking the lock. A post racing that read from another thread runs in
// the next drain, as it would had it come just after the drain locked.
std::atomic<std::size_t> g_queued{0};
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(QueueMutex());
  Queue().push_back(std::move(action));
  g_queued.store(Queue().size(), std::memory_order_release);
}

void MainThreadQueue::Drain() {
  if (g_queued.load(std::memory_order_acquire) == 0) return;
  for (;;) {
    std::function<void()> next;
    {
      std::lock_guard lock(QueueMutex());
      if (Queue().empty()) return;
      next = std::move(Queue().front());
      Queue().pop_front();
      g_queued.store(Queue().size(), std::memory_order_release);
    }
    Runtime::Guard(nullptr, next);
  }
}

std::size_t MainThreadQueue::Pending() {
  std::lock_guard lock(QueueMutex());
  return Queue().size();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(QueueMutex());
  Queue().clear();
  g_queued.store(0, std::memory_order_release);
}

}  // namespace engine
