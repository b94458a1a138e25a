#pragma once
// How a pool is sized: instances made ahead, caps on live and idle instances, and what a rent
// does once the live cap is reached.

#include <cstdint>

namespace CoreModules::ObjectPoolerSystem::Runtime::Pools {

enum class PoolOverflowPolicy : std::int32_t { Grow = 0, Reject = 1, RecycleOldest = 2 };

// A zeroed record: no prewarm, no caps, Grow.
struct PoolSettings {
  int Prewarm = 0;
  int MaxLive = 0;  // 0 or less: no cap
  int MaxIdle = 0;  // 0 or less: no cap
  PoolOverflowPolicy Overflow = PoolOverflowPolicy::Grow;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Pools
