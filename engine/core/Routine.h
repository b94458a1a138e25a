#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   engine::Routine Blink(engine::Handle<Light> light) {  // parameters by value: a
//     while (light) {                                       // reference would dangle
//       light->Toggle();
//       co_await engine::WaitSeconds(0.5f);
//     }
//   }
//   StartRoutine(Blink(HandleOf(light)));
//
// Waits: NextFrame, WaitFrames, NextPhysicsStep, WaitSeconds (scaled; frozen at time
// scale 0; a zero wait still takes one frame), WaitRealSeconds (reusable), WaitUntil,
// EndOfFrame, and co_await on another Routine (nested; runs its first segment at once).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
struct RoutineRecord;
}

enum class RoutineWaitKind { None, Frames, PhysicsStep, ScaledSeconds, RealSeconds, Until, EndOfFrame };

class Routine {
 public:
  struct promise_type {
    detail::RoutineRecord* record = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(h_); }
  Handle RawHandle() const { return h_; }

  // Nested: the parent waits until this routine completes; its errors surface in the parent.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {
// Records the wait on the routine's record; used by the wait awaiters.
void SetWait(Routine::Handle h, RoutineWaitKind kind, double until, std::uint64_t frames,
             std::function<bool()> predicate);
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, RoutineWaitKind::Frames, 0, 1, {}); }
  void await_resume() const noexcept {}
};

struct WaitFrames {
  std::uint64_t frames;
  explicit WaitFrames(std::uint64_t n) : frames(n) {}
  bool await_ready() const noexcept { return frames == 0; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, RoutineWaitKind::Frames, 0, frames, {}); }
  void await_resume() const noexcept {}
};

struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, RoutineWaitKind::PhysicsStep, 0, 0, {}); }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Real (unscaled) seconds; one object can be awaited again and again.
struct WaitRealSeconds {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Checked once a frame from the next frame on.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, RoutineWaitKind::Until, 0, 0, predicate); }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto p = predicate;
    detail::SetWait(h, RoutineWaitKind::Until, 0, 0, [p] { return !p(); });
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, RoutineWaitKind::EndOfFrame, 0, 0, {}); }
  void await_resume() const noexcept {}
};

}  // namespace engine
