#pragma once
// Internal to the runtime: the bookkeeping of one running routine.

#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
}

namespace engine::detail {

struct RoutineRecord {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  SlotRef ownerSlot;
  Routine root;
  std::coroutine_handle<> current;  // the innermost routine to resume
  RoutineWaitKind wait = RoutineWaitKind::None;
  double until = 0;                 // seconds for timed waits
  std::uint64_t resumeFrame = 0;    // frame waits
  std::uint64_t waitFrame = 0;      // the frame the wait began in
  std::uint64_t waitSerial = 0;     // orders waits against resume passes
  std::function<bool()> predicate;
  bool stopped = false;
  bool done = false;
  int resuming = 0;  // > 0 while its code is on the stack
};

}  // namespace engine::detail
