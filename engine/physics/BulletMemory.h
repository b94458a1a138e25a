#pragma once
// Internal to the 3D world's sources: the allocator Bullet's own objects go through.
//
// Bullet allocates and frees as bodies and colliders enter and leave the world (broadphase
// proxies and tree nodes, shapes, compound children, collision algorithms' buffers). A pooled
// object that goes out and comes back would allocate every time. Blocks that Bullet frees are
// kept by size (powers of two) and handed out again; new blocks come from the global operator
// new, so the process's allocation counter sees them. Installed once for the process, before
// main, and never taken back: a block must go back to the allocator that made it.

#include <cstddef>
#include <cstdint>

namespace engine::physics_detail {

// Installs the allocator (idempotent); true once it is Bullet's.
bool UseBulletMemory();

struct BulletMemoryStats {
  std::uint64_t fresh = 0;     // blocks taken from operator new
  std::uint64_t reused = 0;    // blocks handed out again
  std::uint64_t kept = 0;      // bytes held for reuse right now
};
BulletMemoryStats BulletMemoryState();

}  // namespace engine::physics_detail
