// Heap counters from the allocator in use.

#include "engine/memory/MemoryCounters.h"

#include <malloc.h>

#include <cstddef>

#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define QV_MEMORY_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_MEMORY_FROM_SANITIZER 1
#endif
#endif

#if defined(QV_MEMORY_FROM_SANITIZER)
// The sanitizer runtime's allocator statistics (its interface header is not shipped with
// every compiler, so the two entry points are declared here).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" std::size_t __sanitizer_get_heap_size();
#endif

namespace engine {
namespace {

std::mutex& SourceLock() {
  static std::mutex m;
  return m;
}

std::function<MemoryReading()>& Source() {
  static std::function<MemoryReading()> source;
  return source;
}

}  // namespace

MemoryReading MemoryCounters::ReadAllocator() {
  MemoryReading r;
#if defined(QV_MEMORY_FROM_SANITIZER)
  r.allocatedBytes = __sanitizer_get_current_allocated_bytes();
  r.reservedBytes = __sanitizer_get_heap_size();
  r.heapUsedBytes = r.allocatedBytes;
#else
  const struct mallinfo2 info = mallinfo2();
  r.heapUsedBytes = info.uordblks;
  r.allocatedBytes = info.uordblks + info.hblkhd;  // mmapped large blocks are in use too
  r.reservedBytes = info.arena + info.hblkhd;
#endif
  return r;
}

MemoryReading MemoryCounters::Read() {
  {
    std::lock_guard lock(SourceLock());
    if (Source()) return Source()();
  }
  return ReadAllocator();
}

void MemoryCounters::SetSource(std::function<MemoryReading()> source) {
  std::lock_guard lock(SourceLock());
  Source() = std::move(source);
}

}  // namespace engine
