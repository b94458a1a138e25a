/*
 * Keeps a table of priorities by gesture type and a second table of the gestures active now, and
 * works out from them which gesture may act. Registering copies the type's current priority and
 * the current time into the instance, and ResolveConflicts compares those stored values under the
 * chosen mode. The allowed list, the single-type check and the debug text build on
 * ResolveConflicts, so the winner is worked out afresh on each call and never cached.
 */
#include "input/core/GesturePriorityManager.h"

#include <limits>

#include "engine/format/Format.h"
#include "input/core/InputTime.h"

namespace CoreModules::InputManagerSystem {

std::string GestureInstance::ToString() const {
  return engine::Format("{0}(P:{1}, C:{2:F2}, T:{3:F2})", Type, Priority, Confidence, StartTime);
}

GesturePriorityManager::GesturePriorityManager(bool enableDebugLogs)
    : _priorities(16), _activeGestures(16), _enableDebugLogs(enableDebugLogs) {
  _allowedGestures.reserve(16);
  ResetToDefaults();
}

// A type without an entry in the table counts as priority 0, below every default.
int GesturePriorityManager::GetPriority(GestureType type) const {
  const int* p = _priorities.Find(type);
  return p ? *p : 0;
}

void GesturePriorityManager::ResetToDefaults() {
  // Cleared first, so that a value set for a type outside the defaults does not survive the reset.
  _priorities.Clear();
  _priorities.Set(GestureType::Tap, PRIORITY_TAP);
  _priorities.Set(GestureType::LongTap, PRIORITY_LONG_TAP);
  _priorities.Set(GestureType::Hold, PRIORITY_HOLD);
  _priorities.Set(GestureType::Drag, PRIORITY_DRAG);
  _priorities.Set(GestureType::Swipe, PRIORITY_SWIPE);
  _priorities.Set(GestureType::Flick, PRIORITY_FLICK);
  _priorities.Set(GestureType::Pinch, PRIORITY_PINCH);
  _priorities.Set(GestureType::Rotate, PRIORITY_ROTATE);
  _priorities.Set(GestureType::MultiTouch, PRIORITY_MULTI_TOUCH);
}

void GesturePriorityManager::RegisterActiveGesture(GestureType type, int fingerID, float confidence) {
  _activeGestures.Set(type, GestureInstance{type, fingerID, GetPriority(type), confidence, detail::Now()});
}

// Empty in two cases: nothing is active, or the mode is AllowAll and at least two gestures are. A
// lone gesture wins under every mode, AllowAll included, because the count is tested before the
// mode.
std::optional<GestureInstance> GesturePriorityManager::ResolveConflicts() const {
  const std::size_t count = _activeGestures.Size();
  if (count == 0) return std::nullopt;
  std::optional<GestureInstance> winner;
  if (count == 1) {
    _activeGestures.ForEach([&](GestureType, const GestureInstance& g) { winner = g; });
    return winner;
  }
  switch (_conflictMode) {
    case ConflictResolutionMode::AllowAll:
      return std::nullopt;
    case ConflictResolutionMode::MostConfidentWins: {
      float best = std::numeric_limits<float>::lowest();
      _activeGestures.ForEach([&](GestureType, const GestureInstance& g) {
        // The strict comparison leaves a tie with the instance visited first.
        if (g.Confidence > best) {
          best = g.Confidence;
          winner = g;
        }
      });
      return winner;
    }
    case ConflictResolutionMode::FirstDetectedWins: {
      // Starts at the largest float so that any ordinary start time beats it; the smallest time
      // wins.
      float best = std::numeric_limits<float>::max();
      _activeGestures.ForEach([&](GestureType, const GestureInstance& g) {
        if (g.StartTime < best) {
          best = g.StartTime;
          winner = g;
        }
      });
      return winner;
    }
    case ConflictResolutionMode::HighestPriorityWins:
    default: {
      int best = std::numeric_limits<int>::min();
      _activeGestures.ForEach([&](GestureType, const GestureInstance& g) {
        // Compares the priority stored at registration. With Drag (30) and Pinch (50) active, best
        // ends at 50 and Pinch wins in either visiting order.
        if (g.Priority > best) {
          best = g.Priority;
          winner = g;
        }
      });
      return winner;
    }
  }
}

const std::vector<GestureInstance>& GesturePriorityManager::GetAllowedGestures() {
  _allowedGestures.clear();
  // AllowAll needs its own branch, since ResolveConflicts gives no winner in that mode once two
  // gestures are active.
  if (_conflictMode == ConflictResolutionMode::AllowAll) {
    _activeGestures.ForEach([&](GestureType, const GestureInstance& g) { _allowedGestures.push_back(g); });
  } else if (const auto winner = ResolveConflicts()) {
    _allowedGestures.push_back(*winner);
  }
  return _allowedGestures;
}

bool GesturePriorityManager::IsGestureAllowed(GestureType type) const {
  // In this mode the answer is true even for a type that is not registered.
  if (_conflictMode == ConflictResolutionMode::AllowAll) return true;
  const auto winner = ResolveConflicts();
  return winner && winner->Type == type;
}

std::string GesturePriorityManager::GetDebugInfo() const {
  std::string text = "=== Gesture Priority Manager ===\n";
  text += engine::Format("Conflict Mode: {0}\n", _conflictMode);
  const int active = ActiveGestureCount();
  text += engine::Format("Active Gestures: {0}\n", active);
  _activeGestures.ForEach([&](GestureType, const GestureInstance& g) {
    text += engine::Format("  - {0}: Priority={1}, Confidence={2:F2}\n", g.Type, g.Priority, g.Confidence);
  });
  // Under AllowAll with several gestures active this prints None, although all of them are
  // allowed.
  const auto winner = ResolveConflicts();
  text += "Current Winner: ";
  if (winner) {
    text += engine::ToString(winner->Type);
  } else {
    text += "None";
  }
  text += "\n";
  return text;
}

}  // namespace CoreModules::InputManagerSystem
