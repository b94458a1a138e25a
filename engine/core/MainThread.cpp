/*
 * Passes actions from any thread through a first-in, first-out queue behind one mutex, storing the
 * new length in an atomic on each change while the lock is held.
 */
#include "engine/core/MainThread.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::mutex& QueueMutex() {
  // Built on first use, so posting works even from another file's static initializer.
  static std::mutex m;
  return m;
}
std::deque<std::function<void()>>& Queue() {
  static std::deque<std::function<void()>> q;
  return q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(QueueMutex());
  Queue().push_back(std::move(action));
  detail::g_mainThreadQueued.store(Queue().size(), std::memory_order_release);
}

void MainThreadQueue::DrainQueued() {
  for (;;) {
    std::function<void()> next;
    {
      std::lock_guard lock(QueueMutex());
      if (Queue().empty()) return;
      // Moved out so that the action runs with the lock released; an action that posts would
      // otherwise lock a mutex its own thread holds.
      next = std::move(Queue().front());
      Queue().pop_front();
      detail::g_mainThreadQueued.store(Queue().size(), std::memory_order_release);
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
  detail::g_mainThreadQueued.store(0, std::memory_order_release);
}

}  // namespace engine
