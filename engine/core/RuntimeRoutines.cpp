// The runtime's routines and named delayed calls.

#include <algorithm>

#include "engine/core/Runtime.h"

#include "engine/core/GuardedCall.h"
#include "engine/core/RoutineRecord.h"
#include "engine/log/Log.h"

namespace engine {

// --- routines --------------------------------------------------------------------------------

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
  // An invalid routine gives an empty handle without a warning; StopRoutine ignores such a handle.
  if (!routine.Valid()) return {};
  const bool destroying = !SlotAlive(owner.slot_) || owner.destroyRequested_;
  if (destroying || !owner.owner_->ActiveInHierarchy()) {
    Log::Warning("[Engine] A routine cannot start on " + owner.Owner().Name() +
                     (destroying ? ": the object is being destroyed" : ": the object is inactive"),
                 &owner);
    return {};
  }
  auto record = std::make_unique<detail::RoutineRecord>();
  record->id = nextRoutineId_++;
  record->owner = &owner;
  record->ownerSlot = owner.slot_;
  record->root = std::move(routine);
  record->current = record->root.RawHandle();
  // The link to the record must be in place before the first resume, since the routine's body
  // starts to run there.
  record->root.RawHandle().promise().record = record.get();
  detail::RoutineRecord* r = record.get();
  routines_.push_back(std::move(record));
  // Runs the body up to its first suspension before the caller gets its handle. The record is on
  // the heap, so r stays valid even if the body starts more routines and routines_ grows.
  Resume(*r);
  return RoutineHandle{r->id};
}

void Runtime::StopRoutine(RoutineHandle h) {
  if (!h) return;
  for (auto& r : routines_) {
    if (r->id == h.id) r->stopped = true;
  }
  // Stopping only marks the record. Inside a frame it stays in the list, because erasing would
  // shift the entries that ResumeRoutines walks by index.
  if (!inFrame_) SweepRoutines();
}

void Runtime::StopRoutinesOf(const Component& owner) {
  bool any = false;
  for (auto& r : routines_) {
    // Both pointer and slot must match, so a record left by an earlier component at the same
    // address is not taken for this owner's.
    if (r->owner == &owner && r->ownerSlot == owner.slot_ && !r->stopped) {
      r->stopped = true;
      any = true;
    }
  }
  if (any && !inFrame_) SweepRoutines();
}

// Records what the routine waits for. For the two seconds kinds, until is a length added to the
// matching clock; for Frames, a wait of 3 set in frame 100 gives resumeFrame 103.
void Runtime::SetWait(detail::RoutineRecord& r, RoutineWaitKind kind, double until, std::uint64_t frames,
                      std::function<bool()> predicate) {
  r.wait = kind;
  r.waitFrame = time_.frameCount;
  // The serial tells ResumeRoutines whether a wait began before or during its pass.
  r.waitSerial = nextWaitSerial_++;
  r.predicate = std::move(predicate);
  switch (kind) {
    case RoutineWaitKind::Frames:
      r.resumeFrame = time_.frameCount + frames;
      break;
    case RoutineWaitKind::ScaledSeconds:
      r.until = time_.time + until;
      break;
    case RoutineWaitKind::RealSeconds:
      r.until = clock_->RealSeconds() + until;
      break;
    default:
      break;
  }
}

void Runtime::Resume(detail::RoutineRecord& r) {
  // Cleared before the body runs, so whatever wait it sets next is not overwritten afterwards.
  r.wait = RoutineWaitKind::None;
  r.predicate = nullptr;
  ++r.resuming;
  // One routine may start another from its body, so the outer one is put back when the inner one
  // suspends.
  detail::RoutineRecord* previous = running_;
  running_ = &r;
  r.current.resume();
  running_ = previous;
  --r.resuming;
  // Completion is read from the root handle and not from current, so the record is done only when
  // the outermost routine has finished.
  auto h = r.root.RawHandle();
  if (h.done()) {
    r.done = true;
    if (h.promise().error) {
      const ILogContext* ctx = SlotAlive(r.ownerSlot) ? r.owner : nullptr;
      Log::Exception(h.promise().error, ctx);
    }
  }
}

void Runtime::ResumeRoutines(RoutineWaitKind phase) {
  // Waits begun during this pass are left for a later one. If the next serial is 40 here, a wait
  // set from now on gets 40 or more and is skipped. The count below likewise leaves out routines
  // started meanwhile.
  const std::uint64_t passSerial = nextWaitSerial_;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::RoutineRecord& r = *routines_[i];
    if (r.stopped || r.done || r.resuming > 0 || r.waitSerial >= passSerial) continue;
    if (!SlotAlive(r.ownerSlot) || r.owner->destroyRequested_ || r.owner->owner_->destroyRequested_) {
      r.stopped = true;  // a destroyed owner gets no further calls
      continue;
    }
    bool ready = false;
    switch (r.wait) {
      case RoutineWaitKind::Frames:
        ready = phase == RoutineWaitKind::Frames && time_.frameCount >= r.resumeFrame;
        break;
      case RoutineWaitKind::ScaledSeconds:
        // Needs a later frame as well as the elapsed time, so a wait of zero seconds set in frame
        // 100 resumes in frame 101 at the earliest.
        ready = phase == RoutineWaitKind::Frames && time_.frameCount > r.waitFrame &&
                time_.time + TimeEpsilon >= r.until;
        break;
      case RoutineWaitKind::RealSeconds:
        ready = phase == RoutineWaitKind::Frames && time_.frameCount > r.waitFrame &&
                clock_->RealSeconds() + TimeEpsilon >= r.until;
        break;
      case RoutineWaitKind::Until:
        if (phase == RoutineWaitKind::Frames && time_.frameCount > r.waitFrame) {
          bool holds = false;
          // An empty predicate leaves holds false, so its routine goes on waiting until something
          // stops it.
          if (!detail::GuardedCall(r.owner, [&] { holds = r.predicate && r.predicate(); })) {
            r.stopped = true;  // a throwing condition ends its routine
            continue;
          }
          ready = holds;
        }
        break;
      case RoutineWaitKind::PhysicsStep:
        ready = phase == RoutineWaitKind::PhysicsStep;
        break;
      case RoutineWaitKind::EndOfFrame:
        ready = phase == RoutineWaitKind::EndOfFrame;
        break;
      case RoutineWaitKind::None:
        break;
    }
    if (ready) Resume(r);
  }
}

void Runtime::SweepRoutines() {
  std::erase_if(routines_, [](const std::unique_ptr<detail::RoutineRecord>& r) {
    // A routine that is still running further up the call stack is kept even when stopped, since
    // erasing the record would destroy the coroutine under it.
    return (r->stopped || r->done) && r->resuming == 0;
  });
}

// --- delayed calls ---------------------------------------------------------------------------

void Runtime::Invoke(Component& owner, std::string name, float delay, std::function<void()> call) {
  if (!call) return;
  // A negative delay counts as zero. The sequence number settles ties between calls due at the
  // same time and marks which pass may run them.
  delayed_.push_back({owner.slot_, &owner, std::move(name), time_.time + std::max(0.0f, delay), nextDelayedSeq_++,
                      std::move(call)});
}

// With all set, the name is ignored and every delayed call of this owner goes.
void Runtime::CancelInvoke(const Component& owner, std::string_view name, bool all) {
  std::erase_if(delayed_, [&](const Delayed& d) { return d.owner == owner.slot_ && (all || d.name == name); });
}

bool Runtime::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [&](const Delayed& d) { return d.owner == owner.slot_ && d.name == name; });
}

void Runtime::RunDelayedCalls() {
  // Calls added during the pass wait for the next one, so a call that schedules itself again with
  // no delay cannot keep this loop going forever.
  const std::uint64_t passSeq = nextDelayedSeq_;
  for (;;) {
    auto best = delayed_.end();
    for (auto it = delayed_.begin(); it != delayed_.end(); ++it) {
      if (it->seq >= passSeq || it->due > time_.time + TimeEpsilon) continue;
      if (best == delayed_.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq)) best = it;
    }
    if (best == delayed_.end()) return;
    // Taken out of the list before it runs: the call may change delayed_, which would invalidate
    // best, and IsInvoking no longer counts this entry.
    Delayed d = std::move(*best);
    delayed_.erase(best);
    if (SlotAlive(d.owner) && !d.component->destroyRequested_ && !d.component->owner_->destroyRequested_) {
      Guard(d.component, d.call);
    }
  }
}

}  // namespace engine
