/*
 * Lends out payload objects as shared pointers so that gestures need not allocate a new one each
 * time: Get hands over an idle item or makes one, and Return resets it and stores it for a later
 * Get. A pool holds only its idle items, so one on loan belongs to its borrowers and is simply
 * freed if it never comes back. The manager owns one pool for each of six payload types and
 * forwards a typed Get and Return pair to each.
 */
#pragma once
// A lighter, unlocked family of pools: a stack pool per gesture payload (newest returned
// first), grouped in one process-wide manager whose counts are reported as PoolStatistics.
// Main thread only, as the library uses them.

#include <memory>
#include <string>
#include <vector>

#include "input/core/GesturePayloads.h"
#include "input/core/ObjectPool.h"

namespace CoreModules::InputManagerSystem {

template <class T>
class GestureDataPool {
 public:
  explicit GestureDataPool(int initialCapacity = 10, int maxPoolSize = 100) : _maxPoolSize(maxPoolSize) {
    // Zero or a negative capacity gives an empty pool, which then creates items on demand.
    _pool.reserve(static_cast<std::size_t>(initialCapacity > 0 ? initialCapacity : 0));
    for (int i = 0; i < initialCapacity; ++i) _pool.push_back(std::make_shared<T>());
    _createdCount = initialCapacity > 0 ? initialCapacity : 0;
  }

  std::shared_ptr<T> Get() {
    if (_pool.empty()) {
      ++_createdCount;
      return std::make_shared<T>();
    }
    auto item = std::move(_pool.back());
    _pool.pop_back();
    return item;
  }

  // A null item is ignored; an item already idle here is refused (logged).
  void Return(const std::shared_ptr<T>& item) {
    if (!item) return;
    // Compares pointers, not contents. Storing one item twice would let two later Get calls hand
    // the same object to two borrowers.
    for (const auto& idle : _pool) {
      if (idle == item) {
        InputManagerSystemLog::Warning(engine::Format("[GestureDataPool<{0}>] Return refused: the item is already in the pool.",
                                                      detail::ShortTypeName<T>()));
        return;
      }
    }
    detail::ResetPooled(*item);
    // A limit below 1 means no limit. When the pool is full the item is not kept, and it is freed
    // once its last holder lets go.
    if (_maxPoolSize < 1 || static_cast<int>(_pool.size()) < _maxPoolSize) _pool.push_back(item);
  }

  void Clear() { _pool.clear(); }
  int AvailableCount() const { return static_cast<int>(_pool.size()); }
  // Counts the prefilled items plus those made when the pool was empty, and Clear does not lower
  // it. With 20 prefilled and 21 on loan at once it reads 21.
  int TotalCreatedCount() const { return _createdCount; }

 private:
  std::vector<std::shared_ptr<T>> _pool;
  int _maxPoolSize;
  int _createdCount = 0;
};

struct PoolStatistics {
  int TapPoolAvailable = 0, TapPoolTotal = 0;
  int DragPoolAvailable = 0, DragPoolTotal = 0;
  int SwipePoolAvailable = 0, SwipePoolTotal = 0;
  int HoldPoolAvailable = 0, HoldPoolTotal = 0;
  int PinchPoolAvailable = 0, PinchPoolTotal = 0;
  int RotatePoolAvailable = 0, RotatePoolTotal = 0;

  int TotalAvailable() const {
    return TapPoolAvailable + DragPoolAvailable + SwipePoolAvailable + HoldPoolAvailable + PinchPoolAvailable +
           RotatePoolAvailable;
  }
  int TotalCreated() const {
    return TapPoolTotal + DragPoolTotal + SwipePoolTotal + HoldPoolTotal + PinchPoolTotal + RotatePoolTotal;
  }
  std::string ToString() const;
};

class GestureDataPoolManager {
 public:
  static GestureDataPoolManager& Instance();

  std::shared_ptr<TapData> GetTapData() { return _tapPool.Get(); }
  void ReturnTapData(const std::shared_ptr<TapData>& item) { _tapPool.Return(item); }
  std::shared_ptr<DragData> GetDragData() { return _dragPool.Get(); }
  void ReturnDragData(const std::shared_ptr<DragData>& item) { _dragPool.Return(item); }
  std::shared_ptr<SwipeData> GetSwipeData() { return _swipePool.Get(); }
  void ReturnSwipeData(const std::shared_ptr<SwipeData>& item) { _swipePool.Return(item); }
  std::shared_ptr<HoldData> GetHoldData() { return _holdPool.Get(); }
  void ReturnHoldData(const std::shared_ptr<HoldData>& item) { _holdPool.Return(item); }
  std::shared_ptr<PinchData> GetPinchData() { return _pinchPool.Get(); }
  void ReturnPinchData(const std::shared_ptr<PinchData>& item) { _pinchPool.Return(item); }
  std::shared_ptr<RotateData> GetRotateData() { return _rotatePool.Get(); }
  void ReturnRotateData(const std::shared_ptr<RotateData>& item) { _rotatePool.Return(item); }

  void ClearAllPools();
  PoolStatistics GetStatistics() const;

 private:
  GestureDataPoolManager() = default;

  // The numbers are the prefilled count, then the most idle items kept: 20 tap records exist from
  // the start and up to 50 are stored.
  GestureDataPool<TapData> _tapPool{20, 50};
  GestureDataPool<DragData> _dragPool{10, 30};
  GestureDataPool<SwipeData> _swipePool{10, 30};
  GestureDataPool<HoldData> _holdPool{10, 30};
  GestureDataPool<PinchData> _pinchPool{5, 10};
  GestureDataPool<RotateData> _rotatePool{5, 10};
};

}  // namespace CoreModules::InputManagerSystem
