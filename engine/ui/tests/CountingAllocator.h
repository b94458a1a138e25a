#pragma once
#include <cstdint>

namespace uitest {
// Global operator new calls so far in this process.
std::uint64_t AllocationCount();
}  // namespace uitest
