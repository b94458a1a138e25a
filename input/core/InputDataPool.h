#pragma once
// Process-wide pools of the input records, one per record type, built by Initialize (the
// input manager does it at set-up with 20 items per pool and a maximum of 100). A Get or
// Return before any initialisation first initialises all ten with 10 items and 100.

#include <memory>
#include <string>

#include "input/core/GesturePayloads.h"
#include "input/core/InputData.h"
#include "input/core/ObjectPool.h"
#include "input/core/RawInput.h"

namespace CoreModules::InputManagerSystem {

class InputDataPool {
 public:
  // Replaces any existing pools (their idle items are dropped).
  static void Initialize(int initialSize = 10, int maxSize = 100);

  static std::shared_ptr<InputData> GetInputData();
  static void ReturnInputData(const std::shared_ptr<InputData>& item);
  static std::shared_ptr<TapData> GetTapData();
  static void ReturnTapData(const std::shared_ptr<TapData>& item);
  static std::shared_ptr<DragData> GetDragData();
  static void ReturnDragData(const std::shared_ptr<DragData>& item);
  static std::shared_ptr<SwipeData> GetSwipeData();
  static void ReturnSwipeData(const std::shared_ptr<SwipeData>& item);
  static std::shared_ptr<HoldData> GetHoldData();
  static void ReturnHoldData(const std::shared_ptr<HoldData>& item);
  static std::shared_ptr<PinchData> GetPinchData();
  static void ReturnPinchData(const std::shared_ptr<PinchData>& item);
  static std::shared_ptr<RotateData> GetRotateData();
  static void ReturnRotateData(const std::shared_ptr<RotateData>& item);
  static std::shared_ptr<FlickData> GetFlickData();
  static void ReturnFlickData(const std::shared_ptr<FlickData>& item);
  static std::shared_ptr<LongTapData> GetLongTapData();
  static void ReturnLongTapData(const std::shared_ptr<LongTapData>& item);
  static std::shared_ptr<MultiTouchData> GetMultiTouchData();
  static void ReturnMultiTouchData(const std::shared_ptr<MultiTouchData>& item);

  // "Pools chưa được khởi tạo." before initialisation; otherwise a heading line and one
  // statistics line per pool.
  static std::string GetAllStatistics();
  static void LogStatistics() {}
  static void ClearAll();
};

// Create and release through the pools while pooling is on (the default), or plainly.
class InputManagerPoolingExtensions {
 public:
  static void SetPoolingEnabled(bool enabled);
  static bool IsPoolingEnabled();

  static std::shared_ptr<InputData> CreateInputData();
  static void ReleaseInputData(const std::shared_ptr<InputData>& item);
  static std::shared_ptr<TapData> CreateTapData();
  static void ReleaseTapData(const std::shared_ptr<TapData>& item);
  static std::shared_ptr<DragData> CreateDragData();
  static void ReleaseDragData(const std::shared_ptr<DragData>& item);
  static std::shared_ptr<SwipeData> CreateSwipeData();
  static void ReleaseSwipeData(const std::shared_ptr<SwipeData>& item);
  static std::shared_ptr<HoldData> CreateHoldData();
  static void ReleaseHoldData(const std::shared_ptr<HoldData>& item);
  static std::shared_ptr<PinchData> CreatePinchData();
  static void ReleasePinchData(const std::shared_ptr<PinchData>& item);
  static std::shared_ptr<RotateData> CreateRotateData();
  static void ReleaseRotateData(const std::shared_ptr<RotateData>& item);
  static std::shared_ptr<FlickData> CreateFlickData();
  static void ReleaseFlickData(const std::shared_ptr<FlickData>& item);
  static std::shared_ptr<LongTapData> CreateLongTapData();
  static void ReleaseLongTapData(const std::shared_ptr<LongTapData>& item);
  static std::shared_ptr<MultiTouchData> CreateMultiTouchData();
  static void ReleaseMultiTouchData(const std::shared_ptr<MultiTouchData>& item);
  static void LogPoolStatistics() {}
};

}  // namespace CoreModules::InputManagerSystem
