#pragma once
// Handles: game code keeps engine objects and components only as handles. A handle reads
// as missing once its target was destroyed (after the end-of-frame destroy), once its
// runtime is gone, and never revives when the storage slot is reused (generation check).

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

struct SlotRef {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live slot
  std::uint64_t runtime = 0;

  bool operator==(const SlotRef&) const = default;
};

namespace detail {
// The current runtime's slots, published by the runtime whenever it becomes current or its
// table moves: per slot the generation of the target it holds, 0 once freed. Handles read it
// inline, so a check costs a compare and one small load.
struct SlotTable {
  std::uint64_t runtime = 0;  // 0 while no runtime exists; never a runtime's id
  const std::uint32_t* generations = nullptr;
  std::size_t size = 0;
};
extern SlotTable g_slotTable;

// True while the slot holds the object it was issued for, in the current runtime.
inline bool SlotAlive(const SlotRef& ref) {
  const SlotTable& t = g_slotTable;
  return ref.generation != 0 && ref.runtime == t.runtime && ref.index < t.size &&
         t.generations[ref.index] == ref.generation;
}
}  // namespace detail

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* ptr, SlotRef ref) : ptr_(ptr), ref_(ref) {
    if (!ptr_) ref_ = {};
  }
  // Handles convert along the class hierarchy like the pointers they hold.
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : ptr_(other.RawUnchecked()), ref_(other.Ref()) {}

  T* Get() const { return ptr_ && detail::SlotAlive(ref_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }

  // Identity, not liveness: two handles to one target compare equal even after it died.
  bool operator==(const Handle& o) const { return ptr_ == o.ptr_ && ref_ == o.ref_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  const SlotRef& Ref() const { return ref_; }
  T* RawUnchecked() const { return ptr_; }
  void Reset() { *this = Handle(); }

 private:
  T* ptr_ = nullptr;
  SlotRef ref_;
};

}  // namespace engine
