#pragma once
#include <cstdint>

// Counts every global operator new in the benchmark process, so a benchmark can report
// allocations per iteration.
namespace bench {
std::uint64_t AllocationCount();
}
