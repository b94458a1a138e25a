#include "kits/pooler/PoolTask.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers::task_detail {

namespace {

// True while a task is being resumed from the main-thread queue.
bool g_resuming = false;

void ResumeMarked(Resumer& resumer) {
  const bool outer = g_resuming;
  g_resuming = true;
  try {
    resumer.Resume();
  } catch (...) {
    g_resuming = outer;
    throw;
  }
  g_resuming = outer;
}

// Owns every waiting task frame of a runtime, so that the frames still waiting when the
// runtime ends are abandoned with it. The queue's actions only hold weak references.
//
// The main-thread queue runs what is posted during its drain in the same drain, so a task that
// yields while being resumed is posted at the end of the frame: each task then advances once
// per frame. A yield from anywhere else is posted at once.
class TaskScheduler final : public engine::RuntimeExtension {
 public:
  explicit TaskScheduler(engine::Runtime& rt) : runtimeId_(rt.Id()) {
    rt.AddHook(engine::FramePhase::EndOfFrame, 0, [this] { Flush(); });
  }

  void Add(std::shared_ptr<Resumer> resumer) {
    if (g_resuming) {
      pending_.push_back(std::move(resumer));
    } else {
      PostNow(std::move(resumer));
    }
  }

 private:
  void Flush() {
    if (pending_.empty()) return;
    std::vector<std::shared_ptr<Resumer>> due;
    due.swap(pending_);
    for (auto& r : due) PostNow(std::move(r));
  }

  void PostNow(std::shared_ptr<Resumer> resumer) {
    std::weak_ptr<Resumer> weak = resumer;
    owned_.push_back(std::move(resumer));
    engine::MainThreadQueue::Post([runtimeId = runtimeId_, weak] {
      engine::Runtime* rt = engine::Runtime::CurrentOrNull();
      if (!rt || rt->Id() != runtimeId) return;
      auto* self = rt->FindExtension<TaskScheduler>();
      std::shared_ptr<Resumer> strong = weak.lock();
      if (!self || !strong) return;
      std::erase(self->owned_, strong);
      ResumeMarked(*strong);
    });
  }

  std::uint64_t runtimeId_;
  std::vector<std::shared_ptr<Resumer>> pending_;
  std::vector<std::shared_ptr<Resumer>> owned_;
};

}  // namespace

void Schedule(std::shared_ptr<Resumer> resumer) {
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  if (!rt) {
    // No frame loop: whoever drains the queue resumes it.
    engine::MainThreadQueue::Post([resumer = std::move(resumer)] { ResumeMarked(*resumer); });
    return;
  }
  rt->Extension<TaskScheduler>().Add(std::move(resumer));
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers::task_detail
