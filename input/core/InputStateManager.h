/*
 * Each fact about a finger sits in its own map under the finger id, and the maps are filled
 * independently. Setters do not ask whether the finger is active, and nothing here reads a clock:
 * times come from the caller. The usual path is an Initialize call, then setters and getters while
 * the finger is down, then CleanupInput. Reads go through two private helpers that decide what a
 * missing finger answers.
 */
#pragma once
// A per-finger store of tap, drag and hold bookkeeping for clients that track fingers
// themselves. It holds the records and machines it is given; it copies none of them.
// Getters on an unknown finger answer false or zero.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "input/core/InputData.h"
#include "input/core/InputStateMachine.h"
#include "input/core/InputTypes.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

class InputStateManager {
 public:
  // Only fingers with a record count; one that merely has tap, drag or hold state does not.
  int ActiveInputCount() const { return static_cast<int>(_activeInputs.Size()); }
  bool HasActiveInput() const { return ActiveInputCount() > 0; }

  // The key makes a finger active, not the pointer: a null record still counts, and
  // TryGetActiveInput then returns true with null.
  void SetActiveInput(int fingerID, std::shared_ptr<InputData> data) { _activeInputs.Set(fingerID, std::move(data)); }
  bool TryGetActiveInput(int fingerID, std::shared_ptr<InputData>& data) const { return TryGet(_activeInputs, fingerID, data); }
  bool IsInputActive(int fingerID) const { return _activeInputs.Contains(fingerID); }
  // Drops the record alone; the finger's other entries stay until CleanupInput.
  void RemoveActiveInput(int fingerID) { _activeInputs.Erase(fingerID); }
  std::vector<int> GetActiveInputIDs() const;

  void SetPreviousPosition(int fingerID, engine::Vector2 position) { _previousPositions.Set(fingerID, position); }
  bool TryGetPreviousPosition(int fingerID, engine::Vector2& position) const { return TryGet(_previousPositions, fingerID, position); }
  // Independent of the machine below: setting a state here causes no transition there, and a
  // transition there does not show here.
  void SetInputState(int fingerID, InputState state) { _inputStates.Set(fingerID, state); }
  bool TryGetInputState(int fingerID, InputState& state) const { return TryGet(_inputStates, fingerID, state); }
  void SetInputStateMachine(int fingerID, std::shared_ptr<InputStateMachine> machine) {
    _inputStateMachines.Set(fingerID, std::move(machine));
  }
  // The caller gets a share of the stored machine, so transitions made through it are seen by
  // later readers.
  bool TryGetInputStateMachine(int fingerID, std::shared_ptr<InputStateMachine>& machine) const {
    return TryGet(_inputStateMachines, fingerID, machine);
  }

  // Start position and time set, tap count 0.
  void InitializeTapState(int fingerID, engine::Vector2 startPosition, float startTime);
  bool TryGetTapStartPosition(int fingerID, engine::Vector2& position) const { return TryGet(_tapStartPositions, fingerID, position); }
  bool TryGetTapStartTime(int fingerID, float& time) const { return TryGet(_tapStartTimes, fingerID, time); }
  void SetTapCount(int fingerID, int count) { _tapCounts.Set(fingerID, count); }
  // Gives 0 for an unknown finger as well as for one just initialised, so it cannot tell the two
  // apart.
  int GetTapCount(int fingerID) const { return Or(_tapCounts, fingerID, 0); }
  // SetTapCount does not record a time, so a caller that measures the gap between taps sets this
  // itself.
  void SetLastTapTime(int fingerID, float time) { _lastTapTimes.Set(fingerID, time); }
  bool TryGetLastTapTime(int fingerID, float& time) const { return TryGet(_lastTapTimes, fingerID, time); }

  // Not dragging, both start positions set.
  void InitializeDragState(int fingerID, engine::Vector2 screenStartPos, engine::Vector3 worldStartPos);
  // Changes the flag only; the start positions remain those of the last InitializeDragState.
  void SetDragging(int fingerID, bool dragging) { _isDragging.Set(fingerID, dragging); }
  bool IsDragging(int fingerID) const { return Or(_isDragging, fingerID, false); }
  bool TryGetDragStartPosition(int fingerID, engine::Vector2& position) const { return TryGet(_dragStartPositions, fingerID, position); }
  bool TryGetDragWorldStartPosition(int fingerID, engine::Vector3& position) const {
    return TryGet(_dragWorldStartPositions, fingerID, position);
  }

  // Not holding, start time set.
  void InitializeHoldState(int fingerID, float startTime);
  void SetHolding(int fingerID, bool holding) { _isHolding.Set(fingerID, holding); }
  bool IsHolding(int fingerID) const { return Or(_isHolding, fingerID, false); }
  // The length of a hold is the caller's to compute, on the clock that gave the start: started at
  // 10.0 and read at 11.0, it has lasted one second.
  bool TryGetHoldStartTime(int fingerID, float& time) const { return TryGet(_holdStartTimes, fingerID, time); }

  void CleanupInput(int fingerID);
  void CleanupAll();
  int GetTotalStateCount() const;

 private:
  // A miss also writes to the output, setting it to the type's empty value (null for a pointer, 0
  // for a number), so a caller cannot keep a default in it across the call.
  template <class V>
  static bool TryGet(const SmallMap<int, V>& map, int key, V& out) {
    if (const V* v = map.Find(key)) {
      out = *v;
      return true;
    }
    out = V{};
    return false;
  }
  // A miss returns the fallback without inserting an entry, so asking about a finger does not
  // raise GetTotalStateCount.
  template <class V>
  static V Or(const SmallMap<int, V>& map, int key, V fallback) {
    const V* v = map.Find(key);
    return v ? *v : fallback;
  }

  SmallMap<int, std::shared_ptr<InputData>> _activeInputs;
  SmallMap<int, engine::Vector2> _previousPositions;
  SmallMap<int, InputState> _inputStates;
  SmallMap<int, std::shared_ptr<InputStateMachine>> _inputStateMachines;
  SmallMap<int, float> _tapStartTimes;
  SmallMap<int, engine::Vector2> _tapStartPositions;
  SmallMap<int, int> _tapCounts;
  // Kept apart from the start times because InitializeTapState resets those and not this one.
  SmallMap<int, float> _lastTapTimes;
  SmallMap<int, bool> _isDragging;
  // Screen and world starts are held separately, so neither has to be converted from the other
  // later.
  SmallMap<int, engine::Vector2> _dragStartPositions;
  SmallMap<int, engine::Vector3> _dragWorldStartPositions;
  SmallMap<int, bool> _isHolding;
  SmallMap<int, float> _holdStartTimes;
};

}  // namespace CoreModules::InputManagerSystem
