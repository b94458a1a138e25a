/*
 * Starts, counts and drops the per-finger entries of the store. The Initialize methods overwrite
 * whatever a finger had in their own group of maps and leave the other groups alone. The maps are
 * not linked, so the cleanup methods must name each one.
 */
#include "input/core/InputStateManager.h"

namespace CoreModules::InputManagerSystem {

std::vector<int> InputStateManager::GetActiveInputIDs() const {
  // The ids are a copy, so a caller may remove fingers while walking the list.
  std::vector<int> ids;
  ids.reserve(_activeInputs.Size());
  for (const auto& [id, data] : _activeInputs) ids.push_back(id);
  return ids;
}

void InputStateManager::InitializeTapState(int fingerID, engine::Vector2 startPosition, float startTime) {
  _tapStartPositions.Set(fingerID, startPosition);
  _tapStartTimes.Set(fingerID, startTime);
  // The count restarts at 0, but the last tap time is left as it was.
  _tapCounts.Set(fingerID, 0);
}

void InputStateManager::InitializeDragState(int fingerID, engine::Vector2 screenStartPos, engine::Vector3 worldStartPos) {
  // A repeated call also ends a drag in progress, as the flag goes back to false.
  _isDragging.Set(fingerID, false);
  _dragStartPositions.Set(fingerID, screenStartPos);
  _dragWorldStartPositions.Set(fingerID, worldStartPos);
}

void InputStateManager::InitializeHoldState(int fingerID, float startTime) {
  _isHolding.Set(fingerID, false);
  _holdStartTimes.Set(fingerID, startTime);
}

void InputStateManager::CleanupInput(int fingerID) {
  // A map added to the class has to be added here, in CleanupAll and in GetTotalStateCount, or its
  // entries outlive the finger. Erasing a record or machine gives up only this store's share of
  // it; an unknown finger has nothing to erase.
  _activeInputs.Erase(fingerID);
  _previousPositions.Erase(fingerID);
  _inputStates.Erase(fingerID);
  _inputStateMachines.Erase(fingerID);
  _tapStartTimes.Erase(fingerID);
  _tapStartPositions.Erase(fingerID);
  _tapCounts.Erase(fingerID);
  _lastTapTimes.Erase(fingerID);
  _isDragging.Erase(fingerID);
  _dragStartPositions.Erase(fingerID);
  _dragWorldStartPositions.Erase(fingerID);
  _isHolding.Erase(fingerID);
  _holdStartTimes.Erase(fingerID);
}

void InputStateManager::CleanupAll() {
  _activeInputs.Clear();
  _previousPositions.Clear();
  _inputStates.Clear();
  _inputStateMachines.Clear();
  _tapStartTimes.Clear();
  _tapStartPositions.Clear();
  _tapCounts.Clear();
  _lastTapTimes.Clear();
  _isDragging.Clear();
  _dragStartPositions.Clear();
  _dragWorldStartPositions.Clear();
  _isHolding.Clear();
  _holdStartTimes.Clear();
}

int InputStateManager::GetTotalStateCount() const {
  // Counts entries, not fingers: one finger after the tap, drag and hold Initialize calls adds 3 +
  // 3 + 2 = 8.
  const std::size_t n = _activeInputs.Size() + _previousPositions.Size() + _inputStates.Size() +
                        _inputStateMachines.Size() + _tapStartTimes.Size() + _tapStartPositions.Size() +
                        _tapCounts.Size() + _lastTapTimes.Size() + _isDragging.Size() + _dragStartPositions.Size() +
                        _dragWorldStartPositions.Size() + _isHolding.Size() + _holdStartTimes.Size();
  return static_cast<int>(n);
}

}  // namespace CoreModules::InputManagerSystem
