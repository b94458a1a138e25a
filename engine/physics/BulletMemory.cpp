#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <bit>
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

void* Allocate(std::size_t size) {
  const int c = ClassOf(size + HeaderBytes);
  Pool& pool = ThePool();
  std::byte* block = nullptr;
  {
    std::lock_guard<std::mutex> guard(pool.lock);
    if (FreeBlock* f = pool.free[static_cast<std::size_t>(c)]) {
      pool.free[static_cast<std::size_t>(c)] = f->next;
      pool.stats.kept -= std::size_t{1} << c;
      ++pool.stats.reused;
      block = reinterpret_cast<std::byte*>(f);
    } else {
      ++pool.stats.fresh;
    }
  }
  if (!block) block = static_cast<std::byte*>(::operator new(std::size_t{1} << c));
  *reinterpret_cast<std::uint32_t*>(block) = static_cast<std::uint32_t>(c);
  return block + HeaderBytes;
}

void Release(void* p) {
  if (!p) return;
  std::byte* block = static_cast<std::byte*>(p) - HeaderBytes;
  const auto c = *reinterpret_cast<const std::uint32_t*>(block);
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> guard(pool.lock);
  auto* f = reinterpret_cast<FreeBlock*>(block);
  f->next = pool.free[c];
  pool.free[c] = f;
  pool.stats.kept += std::size_t{1} << c;
}

bool Install() {
  ThePool();
  btAlignedAllocSetCustom(&Allocate, &Release);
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
