/*
 * Runs saves in the background while keeping their results in the order the calls were made.
 * SaveAsyncBoxed serializes the value and builds the container on the calling thread, queues a
 * job, and leaves just the codec's ProtectData work to the task pool. When that part is in, the
 * continuation marks the job ready and calls DrainAsync, which takes ready jobs from the front of
 * the queue, writes them to storage, updates the manager's caches and completes their tasks. A job
 * that finishes early therefore waits behind an unfinished one.
 */
#include <deque>
#include <limits>

#include "engine/tasks/TaskPool.h"
#include "kits/save/DebugLogger.h"
#include "kits/save/SaveClock.h"
#include "kits/save/SaveEvents.h"
#include "kits/save/SaveManager.h"

namespace CoreModules::SaveLoadSystem {

namespace {

// Carries the three outputs of ProtectData from the worker to DrainAsync, which builds the
// envelope from them.
struct Protected {
  std::string alg, sum, data;
};

}  // namespace

// Held by shared_ptr so that it can outlive the manager: continuations refer to it weakly, a
// running drain strongly. A null owner means the manager is gone.
struct SaveManager::AsyncSaves {
  struct Job {
    std::string slot;
    std::string text;
    std::int32_t writeCount = 0;
    std::int64_t ticks = 0;
    bool write = true;   // false: nothing to write (unchanged, or superseded by a later Save)
    bool ready = false;  // the worker's part is in
    // An unchanged save skipped in favour of this pending one, whose result it reports.
    std::shared_ptr<Job> same;
    // Set by DrainAsync before the job's events and continuations run, so a later job that points
    // here through `same` can copy it.
    SaveResult result;
    Protected out;
    std::exception_ptr error;
    engine::TaskSource<SaveResult> source;
  };
  SaveManager* owner = nullptr;
  std::deque<std::shared_ptr<Job>> jobs;

  // Searches from the newest job back and passes over those that will not write, so the answer is
  // the data the slot will hold once the queue has drained.
  std::shared_ptr<Job> LastFor(const std::string& slot) const {
    for (auto it = jobs.rbegin(); it != jobs.rend(); ++it) {
      if ((*it)->slot == slot && (*it)->write) return *it;
    }
    return nullptr;
  }
};

SaveManager::~SaveManager() {
  if (!_async) return;
  // Cleared first, so a worker that finishes later finds no owner and does not call into the
  // destroyed manager.
  _async->owner = nullptr;
  // Event handlers and continuations run inside the loop below, so it walks a list of its own.
  auto jobs = std::move(_async->jobs);
  for (const auto& job : jobs) {
    const SaveResult result = SaveResult::Fail(SaveStatus::Unknown, job->slot,
                                               "The save manager was destroyed before the save was written.");
    SaveEvents::RaiseAfterSave(result);
    job->source.SetResult(result);
  }
}

std::size_t SaveManager::PendingAsyncSaves() const { return _async ? _async->jobs.size() : 0; }

// The marked jobs stay queued and keep their turn; unless their worker failed, they complete as
// successes without touching storage.
void SaveManager::SupersedeAsync(const std::string& slot) {
  if (!_async) return;
  for (const auto& job : _async->jobs) {
    if (job->slot == slot) job->write = false;
  }
}

engine::Task<SaveResult> SaveManager::SaveAsyncBoxed(const SaveValueRef& data, std::string_view slotName) {
  const std::string slot = Norm(slotName);
  SaveEvents::RaiseBeforeSave(slot);
  if (!_async) {
    _async = std::make_shared<AsyncSaves>();
    _async->owner = this;
  }
  auto job = std::make_shared<AsyncSaves::Job>();
  job->slot = slot;
  std::string containerJson;
  try {
    // The value is read here, during the call, so the caller may change or destroy it once the
    // task has been returned.
    job->text = _serializer->SerializeValue(data);
    const std::shared_ptr<AsyncSaves::Job> last = _async->LastFor(slot);
    if (_skipUnchanged) {
      const std::string* previousText = nullptr;
      // A pending save outranks _lastPayload, which holds what was last written. With A stored and
      // B pending, saving A again must write, or B would remain.
      if (last) previousText = &last->text;
      else if (const auto it = _lastPayload.find(slot); it != _lastPayload.end()) previousText = &it->second;
      if (previousText && *previousText == job->text) {
        const SaveResult ok = SaveResult::Success(slot);
        if (_async->jobs.empty()) {
          SaveEvents::RaiseAfterSave(ok);
          return engine::Task<SaveResult>::FromResult(ok);
        }
        // Completes after the saves started before it, with the result of the pending save
        // that writes the same data.
        job->same = last;
        job->write = false;
        // No worker runs for this job, so nothing else would mark it ready and it would block the
        // queue.
        job->ready = true;
        _async->jobs.push_back(job);
        return job->source.GetTask();
      }
    }
    // Counting on from the pending save keeps numbers distinct: with 5 pending, this one gets 6
    // although 5 is not stored yet.
    const std::int32_t previous = last ? last->writeCount : PreviousWriteCount(slot);
    SaveContainer container;
    container.format = _serializer->Format();
    container.savedAtUtcTicks = SaveClock::UtcNowTicks();
    // Stays at the largest 32-bit value, since adding one there would overflow.
    container.writeCount = previous < std::numeric_limits<std::int32_t>::max() ? previous + 1 : previous;
    container.payload = job->text;
    job->writeCount = container.writeCount;
    job->ticks = container.savedAtUtcTicks;
    containerJson = container.ToJson();
  } catch (const std::exception& e) {
    // A failure at this stage is returned at once, ahead of saves still in the queue.
    const SaveResult failed = SaveResult::Fail(SaveStatus::Unknown, slot, e.what());
    DebugLogger::Error(std::string("SaveAsync failed: ") + e.what());
    SaveEvents::RaiseAfterSave(failed);
    return engine::Task<SaveResult>::FromResult(failed);
  }
  // Queued before the worker starts, so the order is that of the calls and the continuation finds
  // the job in place.
  _async->jobs.push_back(job);
  std::weak_ptr<AsyncSaves> weak = _async;
  engine::TaskPool::Run([codec = _codec, json = std::move(containerJson)] {
    Protected p;
    codec.ProtectData(json, p.alg, p.sum, p.data);
    return p;
  }).Then([weak, job](const engine::Task<Protected>& done) {
    if (done.IsFaulted()) job->error = done.Exception();
    else job->out = done.Result();
    job->ready = true;
    const std::shared_ptr<AsyncSaves> async = weak.lock();
    if (async && async->owner) async->owner->DrainAsync();
  });
  return job->source.GetTask();
}

void SaveManager::DrainAsync() {
  // This local reference keeps the queue alive if a continuation destroys the manager; the loop
  // condition then sees a null owner and stops without using a member.
  const std::shared_ptr<AsyncSaves> async = _async;
  while (async->owner == this && !async->jobs.empty() && async->jobs.front()->ready) {
    const std::shared_ptr<AsyncSaves::Job> job = async->jobs.front();
    // Removed before any callback runs, so a nested drain or the destructor cannot complete the
    // same job twice.
    async->jobs.pop_front();
    SaveResult result = SaveResult::Success(job->slot);
    if (job->same) {
      // The job pointed to was queued earlier, so its result is already set.
      result = job->same->result;
    } else if (job->error) {
      std::string what = "unknown exception";
      try {
        std::rethrow_exception(job->error);
      } catch (const std::exception& e) {
        what = e.what();
      } catch (...) {
      }
      result = SaveResult::Fail(SaveStatus::Unknown, job->slot, what);
      DebugLogger::Error("SaveAsync failed: " + what);
    } else if (job->write) {
      std::string blob = SaveCodec::BuildEnvelopeJson(job->out.alg, job->out.sum, job->out.data);
      if (!_storage->Write(job->slot, blob)) {
        result = SaveResult::Fail(SaveStatus::IOError, job->slot, "Storage write failed.");
        DebugLogger::Error("SaveAsync failed: the storage did not store slot '" + job->slot + "'.");
      } else {
        // The caches change only after a successful write; otherwise a retry with the same data
        // would be skipped as unchanged.
        _lastPayload[job->slot] = job->text;
        _lastBlob[job->slot] = std::move(blob);
        _writeCountCache[job->slot] = job->writeCount;
        if (_rollback) _rollback->Record(job->slot, job->ticks);
      }
    }
    job->result = result;
    // Releases the earlier job, so a run of skipped saves does not keep a chain of old payloads in
    // memory.
    job->same.reset();
    SaveEvents::RaiseAfterSave(result);
    // A continuation may start saves or destroy this manager; the loop re-checks.
    job->source.SetResult(result);
  }
}

}  // namespace CoreModules::SaveLoadSystem
