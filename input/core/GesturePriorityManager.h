#pragma once
// Arbitrates between gestures active at the same time: one priority per gesture type, at
// most one active instance per type, and a mode that decides which active gesture wins.
// The library's own recognition registers nothing; clients register what they detect.
// Allocation-free after construction: the collections are sized for 16 entries.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/format/EnumNames.h"
#include "input/core/InputTypes.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

enum class ConflictResolutionMode { HighestPriorityWins = 0, MostConfidentWins = 1, FirstDetectedWins = 2, AllowAll = 3 };
QV_ENUM_NAMES(ConflictResolutionMode, HighestPriorityWins, MostConfidentWins, FirstDetectedWins, AllowAll)

struct GestureInstance {
  GestureType Type = GestureType::Tap;
  std::int32_t FingerID = 0;
  std::int32_t Priority = 0;
  float Confidence = 0.0f;
  float StartTime = 0.0f;

  bool IsValid() const { return Priority > 0 || StartTime > 0.0f; }
  std::string ToString() const;
};

class GesturePriorityManager {
 public:
  static constexpr int PRIORITY_TAP = 10;
  static constexpr int PRIORITY_LONG_TAP = 20;
  static constexpr int PRIORITY_HOLD = 25;
  static constexpr int PRIORITY_DRAG = 30;
  static constexpr int PRIORITY_SWIPE = 40;
  static constexpr int PRIORITY_FLICK = 45;
  static constexpr int PRIORITY_PINCH = 50;
  static constexpr int PRIORITY_ROTATE = 55;
  static constexpr int PRIORITY_MULTI_TOUCH = 60;

  explicit GesturePriorityManager(bool enableDebugLogs = false);

  ConflictResolutionMode ConflictMode() const { return _conflictMode; }
  void SetConflictMode(ConflictResolutionMode mode) { _conflictMode = mode; }
  int ActiveGestureCount() const { return static_cast<int>(_activeGestures.Size()); }

  // Instances already registered keep the priority they were registered with.
  void SetPriority(GestureType type, int priority) { _priorities.Set(type, priority); }
  int GetPriority(GestureType type) const;
  void ResetToDefaults();

  // Replaces any instance of the type; the priority is the table's at this moment.
  void RegisterActiveGesture(GestureType type, int fingerID, float confidence = 1.0f);
  void UnregisterGesture(GestureType type) { _activeGestures.Erase(type); }
  void ClearAllGestures() { _activeGestures.Clear(); }

  std::optional<GestureInstance> ResolveConflicts() const;
  // The manager's own list, refilled on every call.
  const std::vector<GestureInstance>& GetAllowedGestures();
  bool IsGestureAllowed(GestureType type) const;
  std::string GetDebugInfo() const;

 private:
  SlotMap<GestureType, int> _priorities;
  SlotMap<GestureType, GestureInstance> _activeGestures;
  std::vector<GestureInstance> _allowedGestures;
  [[maybe_unused]] bool _enableDebugLogs;
  ConflictResolutionMode _conflictMode = ConflictResolutionMode::HighestPriorityWins;
};

}  // namespace CoreModules::InputManagerSystem
