/*
 * Lends out one set of containers again and again, so working storage carries over from call to
 * call. The getters return references to members, so asking twice for the same list or array
 * yields the same object, and an earlier borrower sees the later one's changes. Lists are emptied
 * on request, while arrays keep their old contents and are only ever replaced by longer ones.
 */
#include "input/core/InputManagerOptimizer.h"

namespace CoreModules::InputManagerSystem {

InputManagerOptimizer::InputManagerOptimizer(int maxTouches)
    : _capacity(AllocationReducer::NextPowerOfTwo(maxTouches)),
      _touchArray(static_cast<std::size_t>(maxTouches > 0 ? maxTouches : 0)),
      _inputDataArray(static_cast<std::size_t>(maxTouches > 0 ? maxTouches : 0)) {
  // The guard matters because a negative int cast to size_t would become an enormous reservation.
  const auto room = static_cast<std::size_t>(_capacity > 0 ? _capacity : 0);
  _inputDataMap.Reserve(room);
  _vector2Map.Reserve(room);
  _floatMap.Reserve(room);
  _intMap.Reserve(room);
  _fingerIDList.reserve(static_cast<std::size_t>(maxTouches > 0 ? maxTouches : 0));
  _inputDataList.reserve(static_cast<std::size_t>(maxTouches > 0 ? maxTouches : 0));
}

std::vector<int>& InputManagerOptimizer::GetTempFingerIDList() {
  _fingerIDList.clear();
  return _fingerIDList;
}

std::vector<std::shared_ptr<InputData>>& InputManagerOptimizer::GetTempInputDataList() {
  _inputDataList.clear();
  return _inputDataList;
}

std::vector<engine::Touch>& InputManagerOptimizer::GetTouchArray(int requiredSize) {
  // Replacement drops the old elements and invalidates pointers into them. With size 10, a request
  // for 12 gives 12 fresh elements; a later request for 5 still returns all 12, so callers must
  // track their own count.
  if (static_cast<int>(_touchArray.size()) < requiredSize) _touchArray = std::vector<engine::Touch>(static_cast<std::size_t>(requiredSize));
  return _touchArray;
}

std::vector<std::shared_ptr<InputData>>& InputManagerOptimizer::GetInputDataArray(int requiredSize) {
  if (static_cast<int>(_inputDataArray.size()) < requiredSize) {
    _inputDataArray = std::vector<std::shared_ptr<InputData>>(static_cast<std::size_t>(requiredSize));
  }
  return _inputDataArray;
}

float InputManagerOptimizer::GetDistanceSquared(const engine::Vector2& a, const engine::Vector2& b) {
  return engine::Vector2(a - b).sqrMagnitude();
}

bool InputManagerOptimizer::IsWithinDistance(const engine::Vector2& a, const engine::Vector2& b, float threshold) {
  // Comparing squares avoids a square root. For (0,0) and (3,4) the squared distance is 25:
  // threshold 6 passes (25 < 36), but 5 fails because the bound is exclusive.
  return GetDistanceSquared(a, b) < threshold * threshold;
}

const engine::Vector2& InputManagerOptimizer::SetVector2(float x, float y) {
  _cachedVector2 = engine::Vector2(x, y);
  return _cachedVector2;
}

const engine::Vector3& InputManagerOptimizer::SetVector3(float x, float y, float z) {
  _cachedVector3 = engine::Vector3(x, y, z);
  return _cachedVector3;
}

void InputManagerOptimizer::ClearAllCaches() {
  _inputDataMap.Clear();
  _vector2Map.Clear();
  _floatMap.Clear();
  _intMap.Clear();
  _fingerIDList.clear();
  _inputDataList.clear();
}

}  // namespace CoreModules::InputManagerSystem
