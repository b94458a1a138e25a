#pragma once
// Work on worker threads, results on the main thread. Run hands a function to a fixed
// pool of workers (first in, first started) and answers a Task that completes through the
// engine's main-thread queue: the continuation of a finished job runs in the next frame's
// drain, never on the worker. An exception of the work completes the task as faulted.
//
// Run may be called from any thread; everything about the returned Task is main-thread
// only. WaitIdle is for tests: it blocks until every job handed over so far has finished
// on its worker (its completion is then queued), so a test waits, then steps one frame.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/tasks/Task.h"

namespace engine {

class TaskPool {
 public:
  // Workers: the hardware's thread count less one, between 1 and 4; started on first use.
  static std::size_t WorkerCount();

  template <class F, class R = std::invoke_result_t<F&>>
  static Task<R> Run(F work) {
    TaskSource<R> source;
    Enqueue([source, work = std::move(work)]() mutable {
      std::optional<R> value;
      std::exception_ptr error;
      try {
        value.emplace(work());
      } catch (...) {
        error = std::current_exception();
      }
      MainThreadQueue::Post([source, value = std::move(value), error]() mutable {
        if (error) source.SetException(error);
        else source.SetResult(std::move(*value));
      });
    });
    return source.GetTask();
  }

  // False when maxSeconds passed before every job so far had finished.
  static bool WaitIdle(double maxSeconds = 30.0);
  // Jobs handed over and not finished yet.
  static std::size_t Busy();

 private:
  static void Enqueue(std::function<void()> job);
};

}  // namespace engine
