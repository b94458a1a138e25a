#pragma once
// The process's heap counters: bytes handed out and bytes the allocator holds from the
// system. Read from the allocator itself: glibc's mallinfo2 in ordinary builds, the
// sanitizer allocator's statistics in sanitizer builds (which replace malloc, so mallinfo2
// reads zero there). A host may install its own source (a counting allocator, a test).
// Any thread may read; SetSource belongs to start-up or a test.

#include <cstdint>
#include <functional>

namespace engine {

struct MemoryReading {
  std::uint64_t allocatedBytes = 0;  // in use by the program, large blocks included
  std::uint64_t reservedBytes = 0;   // taken from the system by the allocator
  std::uint64_t heapUsedBytes = 0;   // in use in the allocator's small-block heap
};

class MemoryCounters {
 public:
  static MemoryReading Read();
  static std::uint64_t TotalAllocatedBytes() { return Read().allocatedBytes; }
  static std::uint64_t TotalReservedBytes() { return Read().reservedBytes; }
  static std::uint64_t HeapUsedBytes() { return Read().heapUsedBytes; }
  // Whole megabytes (integer division by 1048576).
  static std::int64_t ToMegabytes(std::uint64_t bytes) { return static_cast<std::int64_t>(bytes / 1048576u); }

  // Replaces the allocator reading; an empty function goes back to it.
  static void SetSource(std::function<MemoryReading()> source);
  // What the allocator itself says, whatever source is installed.
  static MemoryReading ReadAllocator();
};

}  // namespace engine
