#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Scrambled order (a check that nothing depends on where blocks lie): kept blocks go out
// oldest first instead of newest first, and new blocks are taken a batch at a time and handed
// out in a shuffled order (up to 64 KiB; larger blocks one at a time).
constexpr int ScrambleBatch = 8;
constexpr int ScrambleMaxClass = 16;

struct Pool {
  std::mutex lock;
  std::array<FreeBlock*, ClassCount> free{};
  std::array<FreeBlock*, ClassCount> freeTail{};  // scrambled: blocks are kept at the tail
  bool scrambled = false;
  std::array<std::array<std::byte*, ScrambleBatch>, ClassCount> batch{};
  std::array<int, ClassCount> batchLeft{};
  std::uint64_t shuffle = 0x9e3779b97f4a7c15ULL;
  BulletMemoryStats stats;
};

Pool& ThePool() {
  static Pool* pool = [] {
    auto* p = new Pool();  // never destroyed: Bullet objects may outlive static destruction
    const char* scramble = std::getenv("QV_BULLET_MEMORY_SCRAMBLE");
    p->scrambled = scramble && *scramble && std::strcmp(scramble, "0") != 0;
    return p;
  }();
  return *pool;
}

std::uint64_t NextShuffle(Pool& pool) {
  pool.shuffle ^= pool.shuffle << 13;
  pool.shuffle ^= pool.shuffle >> 7;
  pool.shuffle ^= pool.shuffle << 17;
  return pool.shuffle;
}

// A new block of class c in scrambled order (the pool's lock held).
std::byte* ScrambledNewBlock(Pool& pool, int c) {
  const auto k = static_cast<std::size_t>(c);
  auto& batch = pool.batch[k];
  if (pool.batchLeft[k] == 0) {
    for (std::byte*& b : batch) b = static_cast<std::byte*>(::operator new(std::size_t{1} << c));
    for (int i = ScrambleBatch - 1; i > 0; --i)
      std::swap(batch[static_cast<std::size_t>(i)], batch[NextShuffle(pool) % static_cast<std::size_t>(i + 1)]);
    pool.batchLeft[k] = ScrambleBatch;
  }
  return batch[static_cast<std::size_t>(--pool.batchLeft[k])];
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
      if (!f->next) pool.freeTail[static_cast<std::size_t>(c)] = nullptr;
      pool.stats.kept -= std::size_t{1} << c;
      ++pool.stats.reused;
      return reinterpret_cast<std::byte*>(f);
    }
    ++pool.stats.fresh;
    if (pool.scrambled && c <= ScrambleMaxClass) return ScrambledNewBlock(pool, c);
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
// with the same sizes in the same order as before. Within the block the object starts at a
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
  if (pool.scrambled) {
    f->next = nullptr;
    FreeBlock*& tail = pool.freeTail[h.sizeClass];
    (tail ? tail->next : pool.free[h.sizeClass]) = f;
    tail = f;
  } else {
    f->next = pool.free[h.sizeClass];
    pool.free[h.sizeClass] = f;
  }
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

void ScrambleBulletMemory(bool on) {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> guard(pool.lock);
  pool.scrambled = on;
  for (std::size_t c = 0; c < pool.free.size(); ++c) {
    FreeBlock* tail = pool.free[c];
    while (tail && tail->next) tail = tail->next;
    pool.freeTail[c] = tail;
  }
}

bool BulletMemoryScrambled() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> guard(pool.lock);
  return pool.scrambled;
}

BulletMemoryStats BulletMemoryState() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> guard(pool.lock);
  return pool.stats;
}

}  // namespace engine::physics_detail
