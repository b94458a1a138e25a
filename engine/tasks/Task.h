#pragma once
// A value that arrives later, on the main thread. A Task is a shared handle to one
// result (a value or an exception); continuations added with Then run on the main thread
// once it is in, or at once when it already is. A function returning Task<T> may be a
// coroutine: it runs eagerly until its first co_await of an unfinished task and resumes
// on the main thread when that task completes.
//
//   engine::Task<int> Twice(engine::Task<int> in) { co_return 2 * co_await in; }
//   TaskPool::Run([] { return Heavy(); }).Then([](engine::Task<int>& t) { Use(t.Result()); });
//
// Main thread only, except that TaskPool completes tasks from its workers by posting to
// the main-thread queue. A task that never completes keeps the coroutines awaiting it
// suspended (and their frames alive) for the rest of the process.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class Task;

namespace task_detail {

template <class T>
struct State {
  bool done = false;
  std::optional<T> value;
  std::exception_ptr error;
  std::vector<std::function<void()>> continuations;

  void Finish() {
    done = true;
    // A continuation may add another (a coroutine awaiting the same task again).
    auto pending = std::move(continuations);
    continuations.clear();
    for (auto& c : pending) c();
  }
  void SetValue(T v) {
    if (done) throw std::logic_error("The task has already completed.");
    value.emplace(std::move(v));
    Finish();
  }
  void SetException(std::exception_ptr e) {
    if (done) throw std::logic_error("The task has already completed.");
    error = std::move(e);
    Finish();
  }
};

}  // namespace task_detail

// The producing side of a task completed by hand (from a callback on the main thread).
template <class T>
class TaskSource {
 public:
  TaskSource() : state_(std::make_shared<task_detail::State<T>>()) {}
  Task<T> GetTask() const { return Task<T>(state_); }
  // Throws std::logic_error when the task has already completed.
  void SetResult(T value) const { state_->SetValue(std::move(value)); }
  void SetException(std::exception_ptr error) const { state_->SetException(std::move(error)); }
  bool Completed() const { return state_->done; }

 private:
  std::shared_ptr<task_detail::State<T>> state_;
};

template <class T>
class Task {
 public:
  static_assert(!std::is_void_v<T>, "Task<void> is not offered; use Task<bool>.");

  Task() = default;
  static Task FromResult(T value) {
    TaskSource<T> source;
    source.SetResult(std::move(value));
    return source.GetTask();
  }
  static Task FromException(std::exception_ptr error) {
    TaskSource<T> source;
    source.SetException(std::move(error));
    return source.GetTask();
  }

  bool Valid() const { return state_ != nullptr; }
  bool IsDone() const { return state_ && state_->done; }
  bool IsFaulted() const { return IsDone() && state_->error != nullptr; }
  std::exception_ptr Exception() const { return state_ ? state_->error : nullptr; }
  // The value; rethrows the task's exception; std::logic_error while not done.
  const T& Result() const {
    if (!IsDone()) throw std::logic_error("The task has not completed.");
    if (state_->error) std::rethrow_exception(state_->error);
    return *state_->value;
  }

  // Runs on the main thread once the task is done (at once when it already is).
  const Task& Then(std::function<void(const Task&)> continuation) const {
    if (!state_ || !continuation) return *this;
    if (state_->done) {
      continuation(*this);
    } else {
      state_->continuations.push_back([self = *this, c = std::move(continuation)] { c(self); });
    }
    return *this;
  }

  // co_await: the value, or the task's exception rethrown.
  bool await_ready() const { return IsDone(); }
  void await_suspend(std::coroutine_handle<> awaiting) const {
    state_->continuations.push_back([awaiting] { awaiting.resume(); });
  }
  T await_resume() const { return Result(); }

  struct promise_type {
    std::shared_ptr<task_detail::State<T>> state = std::make_shared<task_detail::State<T>>();
    Task get_return_object() { return Task(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_value(T value) { state->SetValue(std::move(value)); }
    void unhandled_exception() { state->SetException(std::current_exception()); }
  };

 private:
  friend class TaskSource<T>;
  explicit Task(std::shared_ptr<task_detail::State<T>> state) : state_(std::move(state)) {}
  std::shared_ptr<task_detail::State<T>> state_;
};

}  // namespace engine
