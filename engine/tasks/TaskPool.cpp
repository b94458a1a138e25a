/*
 * Runs queued jobs on a small fixed set of threads that share one mutex-guarded queue. Each
 * TaskPool call goes through Pool, which builds the workers on first use and joins them when
 * statics are destroyed.
 */
#include "engine/tasks/TaskPool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

class Workers {
 public:
  explicit Workers(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { Loop(); });
  }
  ~Workers() {
    {
      std::lock_guard lock(mutex_);
      // Set under the mutex, or a worker between testing its wait condition and going to sleep
      // could miss the wake-up, and join would hang.
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void Push(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      // Counts queued and running jobs alike, so a job just taken off the queue never looks like
      // idleness.
      ++busy_;
    }
    wake_.notify_one();
  }

  bool WaitIdle(double maxSeconds) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(maxSeconds), [this] { return busy_ == 0; });
  }

  std::size_t Busy() {
    std::lock_guard lock(mutex_);
    return busy_;
  }

  std::size_t Count() const { return threads_.size(); }

 private:
  void Loop() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;  // at exit, jobs not started are dropped
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Runs unlocked, so other workers can take jobs and this one may push more. The count drops
      // only afterwards, when Run's wrapper has already posted its result.
      job();  // Run's wrapper catches the work's exceptions
      {
        std::lock_guard lock(mutex_);
        --busy_;
        if (busy_ == 0) idle_.notify_all();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  std::size_t busy_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

std::size_t ChosenCount() {
  const unsigned hw = std::thread::hardware_concurrency();
  // A reported 0 (unknown) or 1 gives 1 worker, 4 gives 3, and 16 gives 15, clamped to 4.
  return std::clamp<std::size_t>(hw > 1 ? hw - 1 : 1, 1, 4);
}

Workers& Pool() {
  // The queue's statics first, so they outlive the workers that post into them.
  static const std::size_t touchQueue = MainThreadQueue::Pending();
  (void)touchQueue;
  static Workers workers(ChosenCount());
  return workers;
}

}  // namespace

std::size_t TaskPool::WorkerCount() { return Pool().Count(); }
void TaskPool::Enqueue(std::function<void()> job) { Pool().Push(std::move(job)); }
bool TaskPool::WaitIdle(double maxSeconds) { return Pool().WaitIdle(maxSeconds); }
std::size_t TaskPool::Busy() { return Pool().Busy(); }

}  // namespace engine
