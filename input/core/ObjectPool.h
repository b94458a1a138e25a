#pragma once
// A locked pool of plain records handed out as shared references. Get takes the oldest idle
// item (or builds a new one); Return resets the item (its Reset(), when it has one) and
// keeps it while the pool holds fewer than the maximum. An item that is already idle in the
// pool is refused with a warning instead of being kept twice. The counters are atomic, so
// they can be read without the lock.

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/format/Format.h"
#include "input/core/InputManagerSystemLog.h"
#include "input/core/TypeNames.h"

namespace CoreModules::InputManagerSystem {

namespace detail {
template <class T>
void ResetPooled(T& item) {
  if constexpr (requires(T& t) { t.Reset(); }) item.Reset();
}
}  // namespace detail

template <class T>
class ObjectPool {
 public:
  explicit ObjectPool(int initialSize = 10, int maxSize = 100) : _initialSize(initialSize), _maxSize(maxSize) {
    Prewarm();
  }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  std::shared_ptr<T> Get() {
    std::lock_guard lock(_lock);
    std::shared_ptr<T> item;
    if (!_pool.empty()) {
      item = std::move(_pool.front());
      _pool.pop_front();
    } else {
      item = std::make_shared<T>();
      ++_totalCreated;
    }
    ++_activeCount;
    return item;
  }

  // A null item is ignored; an item already idle here is refused (logged).
  void Return(const std::shared_ptr<T>& item) {
    if (!item) return;
    std::lock_guard lock(_lock);
    for (const auto& idle : _pool) {
      if (idle == item) {
        InputManagerSystemLog::Warning(engine::Format("[Pool<{0}>] Return refused: the item is already in the pool.",
                                                      detail::ShortTypeName<T>()));
        return;
      }
    }
    detail::ResetPooled(*item);
    if (_maxSize <= 0 || static_cast<int>(_pool.size()) < _maxSize) _pool.push_back(item);
    --_activeCount;
  }

  // Empties the idle items; the active count becomes 0, total created stays.
  void Clear() {
    std::lock_guard lock(_lock);
    _pool.clear();
    _activeCount = 0;
  }

  // Builds `count` new idle items (the initial size when negative), beyond the maximum too.
  void Prewarm(int count = -1) {
    std::lock_guard lock(_lock);
    if (count < 0) count = _initialSize;
    for (int i = 0; i < count; ++i) {
      auto item = std::make_shared<T>();
      detail::ResetPooled(*item);
      _pool.push_back(std::move(item));
      ++_totalCreated;
    }
  }

  std::string GetStatistics() const {
    std::lock_guard lock(_lock);
    const int available = static_cast<int>(_pool.size());
    const int active = _activeCount.load();
    const int total = _totalCreated.load();
    return engine::Format("[Pool<{0}>] Available: {1}, Active: {2}, Total: {3}", detail::ShortTypeName<T>(), available,
                          active, total);
  }

  int AvailableCount() const {
    std::lock_guard lock(_lock);
    return static_cast<int>(_pool.size());
  }
  int TotalCreated() const { return _totalCreated.load(); }
  int ActiveCount() const { return _activeCount.load(); }

 private:
  std::deque<std::shared_ptr<T>> _pool;
  mutable std::mutex _lock;
  int _initialSize;
  int _maxSize;
  std::atomic<int> _totalCreated{0};
  std::atomic<int> _activeCount{0};
};

// Scoped use of one pooled value: returned when disposed or destroyed, once.
template <class T>
class PooledObject {
 public:
  PooledObject() = default;
  explicit PooledObject(ObjectPool<T>& pool) : _pool(&pool), _value(pool.Get()) {}
  PooledObject(PooledObject&& other) noexcept : _pool(other._pool), _value(std::move(other._value)) { other._pool = nullptr; }
  PooledObject& operator=(PooledObject&& other) noexcept {
    if (this != &other) {
      Dispose();
      _pool = other._pool;
      _value = std::move(other._value);
      other._pool = nullptr;
    }
    return *this;
  }
  PooledObject(const PooledObject&) = delete;
  PooledObject& operator=(const PooledObject&) = delete;
  ~PooledObject() { Dispose(); }

  const std::shared_ptr<T>& Value() const { return _value; }

  void Dispose() {
    if (_pool && _value) _pool->Return(_value);
    _value.reset();
    _pool = nullptr;
  }

 private:
  ObjectPool<T>* _pool = nullptr;
  std::shared_ptr<T> _value;
};

class ObjectPoolExtensions {
 public:
  template <class T>
  static PooledObject<T> GetPooled(ObjectPool<T>& pool) {
    return PooledObject<T>(pool);
  }
};

}  // namespace CoreModules::InputManagerSystem
