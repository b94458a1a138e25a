#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <mutex>
#include <new>

namespace engine::physics_detail {
namespace {

// Each block starts with a header naming its size class; Bullet sees what follows it.
constexpr std::size_t HeaderBytes = 16;
constexpr int MinClass = 5;   // 32-byte blocks, header included
constexpr int ClassCount = 48;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex lock;
  std::array<FreeBlock*, ClassCount> free{};
  BulletMemoryStats stats;
};

Pool& ThePool() {
  static Pool* pool = new Pool();  // never destroyed: Bullet objects may outlive static destruction
  return *pool;
}

int ClassOf(std::size_t bytes) {
  const int c = std::bit_width(std::max<std::size_t>(bytes, std::size_t{1} << MinClass) - 1);
  return c < MinClass ? MinClass : c;
}

// A block of class c, from the pool or operator new.
std::byte* TakeBlock(int c) {
  Pool& pool = ThePool();
  {
    std::lock_guard<std::mutex> guard(pool.lock);
    if (FreeBlock* f = pool.free[static_cast<std::size_t>(c)]) {
      pool.free[static_cast<std::size_t>(c)] = f->next;
      pool.stats.kept -= std::size_t{1} << c;
      ++pool.stats.reused;
      return reinterpret_cast<std::byte*>(f);
    }
    ++pool.stats.fresh;
  }
  return static_cast<std::byte*>(::operator new(std::size_t{1} << c));
}

// The header just before what Bullet sees: the block's class and where in it Bullet's part starts.
struct Header {
  std::uint32_t sizeClass;
  std::uint32_t offset;
};
static_assert(sizeof(Header) <= HeaderBytes);

void* Place(std::byte* block, int c, std::size_t offset) {
  std::byte* p = block + offset;
  *reinterpret_cast<Header*>(p - HeaderBytes) = {static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(offset)};
  return p;
}

void* Allocate(std::size_t size) {
  const int c = ClassOf(size + HeaderBytes);
  return Place(TakeBlock(c), c, HeaderBytes);
}

constexpr std::size_t LineBytes = 64;

// Bullet's aligned blocks. The size class is the one Bullet's own aligned allocation asks of
// Allocate (room for its pointer and the alignment), so blocks are taken from operator new
// with the same sizes in the same order as before and every two keep their order in memory
// (the broadphase tree compares node addresses). Within the block the object starts at a
// cache line where the room allows: a body's or collision object's fields the walks read
// then fall on the fewest lines.
void* AllocateAligned(std::size_t size, int alignment) {
  const int c = ClassOf(size + sizeof(void*) + (static_cast<std::size_t>(alignment) - 1) + HeaderBytes);
  const std::size_t align = std::max<std::size_t>(static_cast<std::size_t>(alignment), 16);
  std::byte* block = TakeBlock(c);
  const std::size_t room = std::size_t{1} << c;
  const auto at = reinterpret_cast<std::uintptr_t>(block) + HeaderBytes;
  const std::size_t want = std::max(align, LineBytes);
  std::size_t offset = HeaderBytes + ((want - at % want) % want);
  if (offset + size > room) offset = HeaderBytes + ((align - at % align) % align);
  return Place(block, c, offset);
}

void Release(void* p) {
  if (!p) return;
  const Header h = *reinterpret_cast<const Header*>(static_cast<std::byte*>(p) - HeaderBytes);
  std::byte* block = static_cast<std::byte*>(p) - h.offset;
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> guard(pool.lock);
  auto* f = reinterpret_cast<FreeBlock*>(block);
  f->next = pool.free[h.sizeClass];
  pool.free[h.sizeClass] = f;
  pool.stats.kept += std::size_t{1} << h.sizeClass;
}

bool Install() {
  ThePool();
  btAlignedAllocSetCustom(&Allocate, &Release);
  btAlignedAllocSetCustomAligned(&AllocateAligned, &Release);
  return true;
}

// Before main, so no block Bullet frees was made by another allocator.
const bool installedAtStart = Install();

}  // namespace

bool UseBulletMemory() {
  static const bool installed = installedAtStart || Install();
  return installed;
}

BulletMemoryStats BulletMemoryState() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> guard(pool.lock);
  return pool.stats;
}

}  // namespace engine::physics_detail
