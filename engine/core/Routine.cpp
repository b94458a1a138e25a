/*
 * Links nested routines so that the record of the outermost one tracks the innermost one to
 * resume, and books timed waits on that record.
 */
#include "engine/core/Routine.h"

#include "engine/core/Runtime.h"
#include "engine/core/RoutineRecord.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  // A finished child points the record back at its parent and resumes it directly; a routine
  // without a parent returns control to whoever resumed it.
  if (p.continuation) {
    if (p.record) p.record->current = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = h_.promise();
  // The child shares the parent's record, so its waits hold up the whole chain; returning h_
  // starts it at once.
  child.record = parent.promise().record;
  child.continuation = parent;
  if (child.record) child.record->current = h_;
  return h_;
}

namespace detail {
void SetWait(Routine::Handle h, RoutineWaitKind kind, double until, std::uint64_t frames,
             std::function<bool()> predicate) {
  auto* record = h.promise().record;
  if (!record) return;  // awaited outside a started routine: nothing will resume it
  Runtime::Current().SetWait(*record, kind, until, frames, std::move(predicate));
}
}  // namespace detail

void WaitSeconds::await_suspend(Routine::Handle h) const {
  // Passes the length of the wait in seconds, not an end time.
  detail::SetWait(h, RoutineWaitKind::ScaledSeconds, seconds, 0, {});
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  detail::SetWait(h, RoutineWaitKind::RealSeconds, seconds, 0, {});
}

}  // namespace engine
