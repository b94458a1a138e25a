// The heap counters follow real allocations and a host's own source.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/memory/MemoryCounters.h"

namespace engine {
namespace {

TEST(MemoryCounters, ABlockHeldRaisesAllocatedAndReservedAndFreeingItGivesItBack) {
  // At 16 MiB glibc normally maps the block separately from its heap, so this exercises the hblkhd
  // part of the sum in ReadAllocator.
  constexpr std::size_t kBlock = 16u * 1048576u;
  const MemoryReading before = MemoryCounters::ReadAllocator();
  auto block = std::make_unique<char[]>(kBlock);
  std::memset(block.get(), 1, kBlock);  // touched, so nothing can elide it
  const MemoryReading held = MemoryCounters::ReadAllocator();
  // At least, not exactly, because an allocator may add its own overhead to a block.
  EXPECT_GE(held.allocatedBytes, before.allocatedBytes + kBlock);
  EXPECT_GE(held.reservedBytes, held.allocatedBytes);
  EXPECT_GE(held.allocatedBytes, held.heapUsedBytes);
  EXPECT_EQ(block[kBlock - 1], 1);
  block.reset();
  EXPECT_LT(MemoryCounters::ReadAllocator().allocatedBytes, held.allocatedBytes);
}

TEST(MemoryCounters, AnInstalledSourceAnswersUntilRemovedAndMegabytesAreWhole) {
  // The odd byte counts prove that division rounds down: 3 MiB plus 5 bytes gives 3, and one byte
  // short of a megabyte gives 0.
  MemoryCounters::SetSource([] { return MemoryReading{3u * 1048576u + 5u, 8u * 1048576u, 1048575u}; });
  EXPECT_EQ(MemoryCounters::ToMegabytes(MemoryCounters::TotalAllocatedBytes()), 3);
  EXPECT_EQ(MemoryCounters::ToMegabytes(MemoryCounters::TotalReservedBytes()), 8);
  EXPECT_EQ(MemoryCounters::ToMegabytes(MemoryCounters::HeapUsedBytes()), 0);
  // The source is shared by the whole process, so leaving it installed would feed these numbers to
  // later readers.
  MemoryCounters::SetSource({});
  const std::uint64_t read = MemoryCounters::TotalAllocatedBytes();
  const std::uint64_t allocator = MemoryCounters::ReadAllocator().allocatedBytes;
  // The two readings are taken one after the other, so a small difference is allowed.
  EXPECT_NEAR(static_cast<double>(read), static_cast<double>(allocator), 65536.0) << "the allocator's own reading again";
  EXPECT_NE(read, 3u * 1048576u + 5u);
}

}  // namespace
}  // namespace engine
