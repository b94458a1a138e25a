#pragma once
// The input manager's built-in recogniser. It recognises, per finger, taps (with a running
// count), long taps, drags, swipes, flicks and holds, and across the first two touches
// pinch and rotate. It owns no loop and raises nothing: each check answers a payload or
// nothing, and the manager raises the events.
//
// Every threshold is read at the moment of each check from the runtime configuration,
// else the settings asset, else a literal of its own. The manager always hands it a runtime
// configuration, so that one's values are in force. Times are scaled game seconds.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "input/core/GestureConfigs.h"
#include "input/core/GesturePayloads.h"
#include "input/core/GestureStateMachine.h"
#include "input/core/InputManagerConfig.h"
#include "input/core/InputManagerSettings.h"
#include "input/core/InputStateTracker.h"
#include "input/core/PayloadRecycler.h"
#include "input/core/RawInput.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

enum class DragGestureType { Began = 0, Dragging = 1, Ended = 2 };
QV_ENUM_NAMES(DragGestureType, Began, Dragging, Ended)
enum class HoldGestureType { Began = 0, Holding = 1, Ended = 2, Canceled = 3 };
QV_ENUM_NAMES(HoldGestureType, Began, Holding, Ended, Canceled)

struct DragGestureResult {
  DragGestureType GestureType = DragGestureType::Began;
  std::shared_ptr<CoreModules::InputManagerSystem::DragData> DragData;
};

struct HoldGestureResult {
  HoldGestureType GestureType = HoldGestureType::Began;
  std::shared_ptr<CoreModules::InputManagerSystem::HoldData> HoldData;
};

class GestureManager {
 public:
  static constexpr float DEFAULT_TAP_MAX_DISTANCE = 30.0f;
  static constexpr float DEFAULT_SWIPE_MIN_DISTANCE = 50.0f;

  GestureManager(std::shared_ptr<InputStateTracker> stateTracker, std::shared_ptr<InputManagerSettings> settings,
                 std::shared_ptr<InputManagerConfig> runtimeConfig, bool enableDebugLogs = false);

  // Used from the next check on.
  void SetRuntimeConfig(std::shared_ptr<InputManagerConfig> runtimeConfig) { _runtimeConfig = std::move(runtimeConfig); }
  const std::shared_ptr<InputManagerConfig>& RuntimeConfig() const { return _runtimeConfig; }

  void BeginAllGestures();
  void BeginLongTapTracking(int fingerID);
  void BeginFlickTracking(int fingerID, engine::Vector2 screenPosition);

  std::shared_ptr<TapData> CheckTapGesture(int fingerID, engine::Vector2 endPosition);
  std::shared_ptr<TapData> CheckLongTapGesture(int fingerID, engine::Vector2 position);
  std::shared_ptr<TapData> CheckDoubleTapGesture(int fingerID, engine::Vector2 position);
  // Run before the move's position is recorded, so the delta is the movement since the
  // finger's previous event.
  std::optional<DragGestureResult> CheckDragGesture(int fingerID, engine::Vector2 currentPosition);
  std::shared_ptr<DragData> EndDragGesture(int fingerID, engine::Vector2 endPosition);
  std::shared_ptr<SwipeData> CheckSwipeGesture(int fingerID, engine::Vector2 endPosition);
  std::shared_ptr<FlickData> CheckFlickGesture(int fingerID, engine::Vector2 endPosition);
  void CancelLongTapTracking(int fingerID);
  void CancelFlickTracking(int fingerID);

  // One result per finger that is holding or has just reached the hold threshold, in the
  // tracker's order. The list is reused: valid until the next pass.
  const std::vector<HoldGestureResult>& ProcessHoldGestures();
  std::shared_ptr<HoldData> EndHoldGesture(int fingerID);
  std::shared_ptr<HoldData> CancelHoldGesture(int fingerID);

  std::shared_ptr<PinchData> ProcessPinchGesture(const MultiTouchData* data);
  std::shared_ptr<RotateData> ProcessRotateGesture(const MultiTouchData* data);
  void BeginMultiTouchGesture();
  std::shared_ptr<MultiTouchGestureData> ProcessMultiTouchGesture(const MultiTouchData* data);
  void EndMultiTouchGestures();

  static bool ValidateTapGesture(float duration, float distance, float maxDuration, float maxDistance);
  static bool ValidateSwipeGesture(float distance, float duration, float velocity, float minDistance, float maxDuration,
                                   float minVelocity);
  static bool ShouldBeginHold(float holdDuration, float holdThreshold, bool wasHolding);

  // The pooled records every payload (and the manager's finger records) come from.
  PayloadRecords& Records() const { return _records; }

 private:
  template <class T>
  T GetConfigValue(T InputManagerConfig::*field, T (InputManagerSettings::*property)() const, T literal) const {
    if (_runtimeConfig) return (*_runtimeConfig).*field;
    if (_settings) return ((*_settings).*property)();
    return literal;
  }
  std::shared_ptr<DragData> BuildDragData(int fingerID, engine::Vector2 currentPosition) const;
  std::shared_ptr<HoldData> BuildHoldData(int fingerID, float duration) const;

  std::shared_ptr<InputStateTracker> _stateTracker;
  std::shared_ptr<InputManagerSettings> _settings;
  std::shared_ptr<InputManagerConfig> _runtimeConfig;
  [[maybe_unused]] bool _enableDebugLogs;
  GestureStateMachine _tapGestureSM;
  GestureStateMachine _doubleTapGestureSM;
  GestureStateMachine _longTapGestureSM;
  GestureStateMachine _dragGestureSM;
  GestureStateMachine _swipeGestureSM;
  GestureStateMachine _flickGestureSM;
  GestureStateMachine _holdGestureSM;
  GestureStateMachine _pinchGestureSM;
  GestureStateMachine _rotateGestureSM;
  GestureStateMachine _multiTouchGestureSM;
  SmallMap<int, float> _longTapStartTimes;
  SmallMap<int, engine::Vector2> _flickStartPositions;
  SmallMap<int, float> _flickStartTimes;
  std::vector<std::pair<int, float>> _holdingScratch;
  std::vector<HoldGestureResult> _holdResults;
  mutable PayloadRecords _records;
};

}  // namespace CoreModules::InputManagerSystem
