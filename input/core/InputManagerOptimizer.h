#pragma once
// Reusable collections, arrays and vectors sized for a number of touches, which per-frame
// code borrows so it can work without allocating; and a settings record for such
// optimisations. Nothing in the library creates one.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector.h"
#include "input/core/AllocationReducer.h"
#include "input/core/InputData.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

struct OptimizationConfig {
  bool EnablePooling = true;
  bool EnableAllocationReduction = true;
  bool EnableRaycastCaching = true;
  int MaxTouches = 10;
  int PoolInitialSize = 10;
  int PoolMaxSize = 100;
  bool EnableDebugLogging = false;
  bool ShowPoolStatistics = false;
  bool ShowAllocationWarnings = false;
};

class InputManagerOptimizer {
 public:
  explicit InputManagerOptimizer(int maxTouches = 10);

  SmallMap<int, std::shared_ptr<InputData>>& GetInputDataDictionary() { return _inputDataMap; }
  SmallMap<int, engine::Vector2>& GetVector2Dictionary() { return _vector2Map; }
  SmallMap<int, float>& GetFloatDictionary() { return _floatMap; }
  SmallMap<int, int>& GetIntDictionary() { return _intMap; }
  // Emptied first.
  std::vector<int>& GetTempFingerIDList();
  std::vector<std::shared_ptr<InputData>>& GetTempInputDataList();
  // Replaced by one of exactly requiredSize when shorter; contents are not cleared.
  std::vector<engine::Touch>& GetTouchArray(int requiredSize);
  std::vector<std::shared_ptr<InputData>>& GetInputDataArray(int requiredSize);

  static float GetDistanceSquared(const engine::Vector2& a, const engine::Vector2& b);
  static bool IsWithinDistance(const engine::Vector2& a, const engine::Vector2& b, float threshold);
  const engine::Vector2& SetVector2(float x, float y);
  const engine::Vector3& SetVector3(float x, float y, float z);

  // The prefix and the values separated by ", ", in the shared per-thread builder.
  template <class... Values>
  static std::string& BuildDebugString(std::string_view prefix, const Values&... values) {
    std::string& builder = AllocationReducer::GetStringBuilder();
    builder.append(prefix);
    return AllocationOptimizationExtensions::AppendValues(builder, values...);
  }

  void ClearAllCaches();
  int Capacity() const { return _capacity; }

 private:
  int _capacity;
  SmallMap<int, std::shared_ptr<InputData>> _inputDataMap;
  SmallMap<int, engine::Vector2> _vector2Map;
  SmallMap<int, float> _floatMap;
  SmallMap<int, int> _intMap;
  std::vector<int> _fingerIDList;
  std::vector<std::shared_ptr<InputData>> _inputDataList;
  std::vector<engine::Touch> _touchArray;
  std::vector<std::shared_ptr<InputData>> _inputDataArray;
  engine::Vector2 _cachedVector2;
  engine::Vector3 _cachedVector3;
};

}  // namespace CoreModules::InputManagerSystem
