#pragma once
// Counts every global operator new of the test process, so a test can assert that a steady
// frame allocates nothing. Deterministic: only the code between two reads is counted.
#include <cstdint>

namespace CoreModules::InputManagerSystem::test {
std::uint64_t AllocationCount();
}
