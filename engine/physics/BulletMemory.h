#pragma once
// Internal to the 3D world's sources: the allocator Bullet's own objects go through.
//
// Bullet allocates and frees as bodies and colliders enter and leave the world (broadphase
// proxies and tree nodes, shapes, compound children, collision algorithms' buffers). A pooled
// object that goes out and comes back would allocate every time. Blocks that Bullet frees are
// kept by size (powers of two) and handed out again; new blocks come from the global operator
// new, so the process's allocation counter sees them. Installed once for the process, before
// main, and never taken back: a block must go back to the allocator that made it.
//
// With QV_BULLET_MEMORY_SCRAMBLE set (not "0") in the environment at start, or after
// ScrambleBulletMemory(true), blocks go out in another order of addresses (kept blocks oldest
// first, new ones taken a batch at a time and shuffled): a check that play does not depend on
// where Bullet's blocks lie.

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

// Scrambled order on or off from now on (tests); whether it is on.
void ScrambleBulletMemory(bool on);
bool BulletMemoryScrambled();

}  // namespace engine::physics_detail
