#pragma once
// The prewarmer's task form: a coroutine that runs at once up to its first wait and is then
// resumed through the engine's main-thread queue, one resumption per frame. No worker threads
// are involved. A task ends completed, cancelled or faulted; awaiting a cancelled task throws
// OperationCanceledException in the awaiting task, which then ends cancelled too.
//
//   PoolTask Warm(CancellationToken token) {
//     while (...) { token.ThrowIfCancellationRequested(); ...; co_await PoolTask::Yield(); }
//   }
//
// A task still waiting when its runtime ends is abandoned: its frame is destroyed and it
// reads as cancelled.

#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {

class OperationCanceledException : public std::runtime_error {
 public:
  OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

class CancellationToken {
 public:
  // Never cancelled.
  CancellationToken() = default;
  static CancellationToken None() { return {}; }
  bool IsCancellationRequested() const { return flag_ && flag_->load(std::memory_order_acquire); }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
  }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<const std::atomic<bool>> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<const std::atomic<bool>> flag_;
};

// Cancel may be called from any thread; the task notices it at its next resumption.
class CancellationTokenSource {
 public:
  CancellationTokenSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
  void Cancel() { flag_->store(true, std::memory_order_release); }
  bool IsCancellationRequested() const { return flag_->load(std::memory_order_acquire); }
  CancellationToken Token() const { return CancellationToken(flag_); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_;
};

enum class TaskStatus { Running = 0, RanToCompletion = 1, Canceled = 2, Faulted = 3 };

namespace task_detail {
// Owns a suspended frame until it is resumed; destroys it when dropped unresumed.
struct Resumer {
  explicit Resumer(std::coroutine_handle<> h) : handle(h) {}
  Resumer(const Resumer&) = delete;
  Resumer& operator=(const Resumer&) = delete;
  ~Resumer() {
    if (handle) handle.destroy();
  }
  void Resume() {
    std::coroutine_handle<> h = handle;
    handle = {};
    if (h) h.resume();
  }
  std::coroutine_handle<> handle;
};

// Hands the frame to the main-thread queue for the next frame's drain.
void Schedule(std::shared_ptr<Resumer> resumer);
}  // namespace task_detail

class PoolTask {
 public:
  struct State {
    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    std::shared_ptr<task_detail::Resumer> continuation;
  };

  struct promise_type {
    std::shared_ptr<State> state = std::make_shared<State>();
    bool finished = false;

    PoolTask get_return_object() { return PoolTask(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {
      state->status = TaskStatus::RanToCompletion;
      finished = true;
    }
    void unhandled_exception() {
      try {
        throw;
      } catch (const OperationCanceledException&) {
        state->status = TaskStatus::Canceled;
      } catch (...) {
        state->status = TaskStatus::Faulted;
        state->error = std::current_exception();
      }
      finished = true;
    }
    ~promise_type() {
      std::shared_ptr<task_detail::Resumer> next = std::move(state->continuation);
      if (!finished) {
        // Abandoned: dropping the continuation abandons the awaiting task as well.
        state->status = TaskStatus::Canceled;
        return;
      }
      if (next) task_detail::Schedule(std::move(next));
    }
  };

  // Resumes the task at the next frame's drain of the main-thread queue.
  struct YieldAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<promise_type> h) const {
      task_detail::Schedule(std::make_shared<task_detail::Resumer>(h));
    }
    void await_resume() const noexcept {}
  };
  static YieldAwaiter Yield() { return {}; }

  PoolTask() = default;

  TaskStatus Status() const { return state_ ? state_->status : TaskStatus::RanToCompletion; }
  bool IsCompleted() const { return Status() != TaskStatus::Running; }
  bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  std::exception_ptr Exception() const { return state_ ? state_->error : nullptr; }

  // Awaiting from another task.
  bool await_ready() const noexcept { return IsCompleted(); }
  void await_suspend(std::coroutine_handle<promise_type> awaiting) const {
    state_->continuation = std::make_shared<task_detail::Resumer>(awaiting);
  }
  void await_resume() const {
    if (IsCanceled()) throw OperationCanceledException();
    if (IsFaulted()) std::rethrow_exception(state_->error);
  }

 private:
  explicit PoolTask(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers
