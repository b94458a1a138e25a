#pragma once
#include <cstdint>

// Counts every global operator new in the process, so a benchmark can report allocations per
// iteration and a test can assert that a path allocates nothing. Test programs also compile in
// engine/core/tests/CountingAllocatorVariants.cpp for the nothrow and aligned forms.
namespace bench {
std::uint64_t AllocationCount();
// Counts one allocation made by a replaced form outside this file.
void NoteAllocation();
}
