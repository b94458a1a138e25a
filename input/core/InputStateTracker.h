#pragma once
// Everything the input library knows about each finger that is down: its live record, its
// last recorded position and state, its state machine, and the start positions, times,
// flags and counters gesture recognition reads. Fingers are kept in the order they went
// down (a finger id that goes down again while tracked keeps its place). Unknown fingers answer none,
// null, 0 or false; nothing throws.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "input/core/InputData.h"
#include "input/core/InputStateMachine.h"
#include "input/core/InputTypes.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

class InputStateTracker {
 public:
  explicit InputStateTracker(bool enableDebugLogs = false);

  void AddInput(int fingerID, std::shared_ptr<InputData> data, engine::Vector2 screenPosition);
  // Only for an active finger.
  void UpdateInput(int fingerID, std::shared_ptr<InputData> data, engine::Vector2 screenPosition, InputState newState);
  void RemoveInput(int fingerID);
  void InitializeGestureTracking(int fingerID, engine::Vector2 screenPosition, engine::Vector3 worldPosition);
  // Keeps the finger's tap count and last-tap time.
  void CleanupGestureTracking(int fingerID);
  void ResetAll();

  int ActiveInputCount() const { return static_cast<int>(_activeInputs.Size()); }
  bool HasActiveInput() const { return !_activeInputs.Empty(); }
  std::shared_ptr<InputData> GetInputData(int fingerID) const;
  std::vector<std::shared_ptr<InputData>> GetAllActiveInputs() const;
  // The first active record, or null; allocates nothing.
  std::shared_ptr<InputData> FirstActiveInput() const;
  // The active records in order, without copying.
  const SmallMap<int, std::shared_ptr<InputData>>& ActiveInputs() const { return _activeInputs; }
  std::optional<InputState> GetInputState(int fingerID) const { return Get(_inputStates, fingerID); }
  std::shared_ptr<InputStateMachine> GetInputStateMachine(int fingerID) const;
  std::optional<engine::Vector2> GetPreviousPosition(int fingerID) const { return Get(_previousPositions, fingerID); }

  std::optional<float> GetTapStartTime(int fingerID) const { return Get(_tapStartTimes, fingerID); }
  std::optional<engine::Vector2> GetTapStartPosition(int fingerID) const { return Get(_tapStartPositions, fingerID); }
  int GetTapCount(int fingerID) const { return Get(_tapCounts, fingerID).value_or(0); }
  // Also records now as the finger's last-tap time.
  void SetTapCount(int fingerID, int count);
  std::optional<float> GetLastTapTime(int fingerID) const { return Get(_lastTapTimes, fingerID); }

  std::optional<engine::Vector2> GetDragStartPosition(int fingerID) const { return Get(_dragStartPositions, fingerID); }
  std::optional<engine::Vector3> GetDragWorldStartPosition(int fingerID) const { return Get(_dragWorldStartPositions, fingerID); }
  bool IsDragging(int fingerID) const { return Get(_isDragging, fingerID).value_or(false); }
  void SetDragging(int fingerID, bool dragging) { _isDragging.Set(fingerID, dragging); }

  bool IsHolding(int fingerID) const { return Get(_isHolding, fingerID).value_or(false); }
  void SetHolding(int fingerID, bool holding) { _isHolding.Set(fingerID, holding); }
  std::optional<float> GetHoldStartTime(int fingerID) const { return Get(_holdStartTimes, fingerID); }
  // Every active finger with a hold start time, in active-input order.
  std::vector<std::pair<int, float>> GetAllHoldingInputs() const;
  // The same into a caller's list (emptied first).
  void GetAllHoldingInputs(std::vector<std::pair<int, float>>& out) const;

  bool IsLongTapping(int fingerID) const { return Get(_isLongTapping, fingerID).value_or(false); }
  void SetLongTapping(int fingerID, bool longTapping) { _isLongTapping.Set(fingerID, longTapping); }
  std::optional<float> GetLongTapStartTime(int fingerID) const { return Get(_longTapStartTimes, fingerID); }

  bool IsSwiping(int fingerID) const { return Get(_isSwiping, fingerID).value_or(false); }
  void SetSwiping(int fingerID, bool swiping) { _isSwiping.Set(fingerID, swiping); }
  std::optional<engine::Vector2> GetSwipeStartPosition(int fingerID) const { return Get(_swipeStartPositions, fingerID); }
  std::optional<float> GetSwipeStartTime(int fingerID) const { return Get(_swipeStartTimes, fingerID); }

  bool IsFlicking(int fingerID) const { return Get(_isFlicking, fingerID).value_or(false); }
  void SetFlicking(int fingerID, bool flicking) { _isFlicking.Set(fingerID, flicking); }
  std::optional<engine::Vector2> GetFlickStartPosition(int fingerID) const { return Get(_flickStartPositions, fingerID); }
  std::optional<float> GetFlickStartTime(int fingerID) const { return Get(_flickStartTimes, fingerID); }
  void SetFlickVelocity(int fingerID, engine::Vector2 velocity) { _flickVelocities.Set(fingerID, velocity); }
  std::optional<engine::Vector2> GetFlickVelocity(int fingerID) const { return Get(_flickVelocities, fingerID); }

  bool IsPinching() const { return _isPinching; }
  // Setting it while the initial pinch distance is 0 also stamps the multi-touch start time.
  void SetPinching(bool pinching);
  float InitialPinchDistance() const { return _initialPinchDistance; }
  void SetInitialPinchDistance(float distance) { _initialPinchDistance = distance; }
  bool IsRotating() const { return _isRotating; }
  // Setting it while the initial rotation angle is 0 also stamps the multi-touch start time.
  void SetRotating(bool rotating);
  float InitialRotationAngle() const { return _initialRotationAngle; }
  void SetInitialRotationAngle(float angle) { _initialRotationAngle = angle; }
  bool IsMultiTouching() const { return _isMultiTouching; }
  // Setting it true always stamps the multi-touch start time.
  void SetMultiTouching(bool multiTouching);
  float GetMultiTouchStartTime() const { return _multiTouchStartTime; }
  void ResetMultiTouchTracking();

 private:
  template <class V>
  static std::optional<V> Get(const SmallMap<int, V>& map, int key) {
    if (const V* v = map.Find(key)) return *v;
    return std::nullopt;
  }

  SmallMap<int, std::shared_ptr<InputData>> _activeInputs;
  SmallMap<int, engine::Vector2> _previousPositions;
  SmallMap<int, InputState> _inputStates;
  SmallMap<int, std::shared_ptr<InputStateMachine>> _inputStateMachines;
  SmallMap<int, float> _tapStartTimes;
  SmallMap<int, engine::Vector2> _tapStartPositions;
  SmallMap<int, int> _tapCounts;
  SmallMap<int, float> _lastTapTimes;
  SmallMap<int, bool> _isLongTapping;
  SmallMap<int, float> _longTapStartTimes;
  SmallMap<int, bool> _isDragging;
  SmallMap<int, engine::Vector2> _dragStartPositions;
  SmallMap<int, engine::Vector3> _dragWorldStartPositions;
  SmallMap<int, bool> _isSwiping;
  SmallMap<int, engine::Vector2> _swipeStartPositions;
  SmallMap<int, float> _swipeStartTimes;
  SmallMap<int, bool> _isFlicking;
  SmallMap<int, engine::Vector2> _flickStartPositions;
  SmallMap<int, float> _flickStartTimes;
  SmallMap<int, engine::Vector2> _flickVelocities;
  SmallMap<int, bool> _isHolding;
  SmallMap<int, float> _holdStartTimes;

  bool _isPinching = false;
  bool _isRotating = false;
  bool _isMultiTouching = false;
  float _multiTouchStartTime = 0.0f;
  float _initialPinchDistance = 0.0f;
  float _initialRotationAngle = 0.0f;
  bool _enableDebugLogs;
};

}  // namespace CoreModules::InputManagerSystem
