#pragma once
// Decides per finger whether a new ray cast is worth making: it needs both enough time
// since the finger's last cast and enough movement (each threshold passes when met
// exactly). A lifted finger's state stays, inactive, and then always casts.

#include <string>

#include "engine/math/Vector.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

struct RaycastState {
  engine::Vector2 LastPosition;
  float LastRaycastTime = 0.0f;
  bool IsActive = false;
};

class SmartRaycastTrigger {
 public:
  static constexpr float DEFAULT_POSITION_THRESHOLD = 10.0f;
  static constexpr float DEFAULT_TIME_THRESHOLD = 0.05f;

  explicit SmartRaycastTrigger(float positionThreshold = DEFAULT_POSITION_THRESHOLD, float timeThreshold = DEFAULT_TIME_THRESHOLD);

  float PositionThreshold() const { return _positionThreshold; }
  void SetPositionThreshold(float threshold);  // negative is stored as 0
  float TimeThreshold() const { return _timeThreshold; }
  void SetTimeThreshold(float threshold);
  float SkipRate() const;
  int RaycastsPerformed() const { return _raycasts; }
  int RaycastsSkipped() const { return _skipped; }

  bool ShouldRaycast(int fingerID, engine::Vector2 screenPosition);
  void ForceRaycast(int fingerID, engine::Vector2 screenPosition);
  void OnFingerDown(int fingerID, engine::Vector2 screenPosition);
  void OnFingerUp(int fingerID);
  void RemoveFingerState(int fingerID) { _states.Erase(fingerID); }
  void ClearStates() { _states.Clear(); }
  void ResetStatistics() { _totalChecks = _raycasts = _skipped = 0; }
  std::string GetStatistics() const;

 private:
  SmallMap<int, RaycastState> _states;
  float _positionThreshold;
  float _timeThreshold;
  int _totalChecks = 0;
  int _raycasts = 0;
  int _skipped = 0;
};

}  // namespace CoreModules::InputManagerSystem
