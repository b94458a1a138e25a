#include "engine/core/MainThread.h"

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
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(QueueMutex());
  Queue().push_back(std::move(action));
}

void MainThreadQueue::Drain() {
  for (;;) {
    std::function<void()> next;
    {
      std::lock_guard lock(QueueMutex());
      if (Queue().empty()) return;
      next = std::move(Queue().front());
      Queue().pop_front();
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
}

}  // namespace engine
