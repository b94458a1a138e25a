/*
 * Manages the six gesture data pools as a group through one shared manager, and reports how full
 * they are. GetStatistics copies each pool's counts into a plain record, which ToString turns into
 * text. A further pool has to be added to the clearing, to the statistics and to the text.
 */
#include "input/core/GestureDataPool.h"

#include "engine/format/Format.h"

namespace CoreModules::InputManagerSystem {

// Each row reads available/created, so "Tap: 3/5" means 3 available of 5 created. The last row has
// no line break, so the caller adds one if needed.
std::string PoolStatistics::ToString() const {
  std::string text = "Pool Statistics:\n";
  text += engine::Format("  Tap: {0}/{1}\n", TapPoolAvailable, TapPoolTotal);
  text += engine::Format("  Drag: {0}/{1}\n", DragPoolAvailable, DragPoolTotal);
  text += engine::Format("  Swipe: {0}/{1}\n", SwipePoolAvailable, SwipePoolTotal);
  text += engine::Format("  Hold: {0}/{1}\n", HoldPoolAvailable, HoldPoolTotal);
  text += engine::Format("  Pinch: {0}/{1}\n", PinchPoolAvailable, PinchPoolTotal);
  text += engine::Format("  Rotate: {0}/{1}\n", RotatePoolAvailable, RotatePoolTotal);
  const int available = TotalAvailable();
  const int created = TotalCreated();
  text += engine::Format("  Total: {0}/{1}", available, created);
  return text;
}

GestureDataPoolManager& GestureDataPoolManager::Instance() {
  // Built once, on first use, safely from any thread.
  static GestureDataPoolManager instance;
  return instance;
}

void GestureDataPoolManager::ClearAllPools() {
  _tapPool.Clear();
  _dragPool.Clear();
  _swipePool.Clear();
  _holdPool.Clear();
  _pinchPool.Clear();
  _rotatePool.Clear();
}

// Returns a snapshot by value: later pool activity does not change it, so call again for current
// figures.
PoolStatistics GestureDataPoolManager::GetStatistics() const {
  PoolStatistics s;
  s.TapPoolAvailable = _tapPool.AvailableCount();
  s.TapPoolTotal = _tapPool.TotalCreatedCount();
  s.DragPoolAvailable = _dragPool.AvailableCount();
  s.DragPoolTotal = _dragPool.TotalCreatedCount();
  s.SwipePoolAvailable = _swipePool.AvailableCount();
  s.SwipePoolTotal = _swipePool.TotalCreatedCount();
  s.HoldPoolAvailable = _holdPool.AvailableCount();
  s.HoldPoolTotal = _holdPool.TotalCreatedCount();
  s.PinchPoolAvailable = _pinchPool.AvailableCount();
  s.PinchPoolTotal = _pinchPool.TotalCreatedCount();
  s.RotatePoolAvailable = _rotatePool.AvailableCount();
  s.RotatePoolTotal = _rotatePool.TotalCreatedCount();
  return s;
}

}  // namespace CoreModules::InputManagerSystem
