#pragma once
// A tap made by several fingers together: each finger touches down and lifts quickly
// without moving far, the touch-downs fall within a short window (optionally clustered), and
// the completed finger taps satisfy a counting mode; then a cooldown. Reads the engine's
// touches itself and runs only while the scene holds an input manager. One finger tapping
// twice counts once. Main thread only; a frame allocates nothing.

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "input/core/InputManager.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

class MultiTapInput : public engine::Component {
 public:
  enum class TapMode { AtLeast = 0, Exact = 1, Range = 2 };

  struct FingerTapData {
    int FingerID = 0;
    engine::Vector2 StartPosition;
    engine::Vector2 CurrentPosition;
    float StartTime = 0.0f;
    bool IsCompleted = false;
  };

  static constexpr float DEFAULT_TAP_TIME_WINDOW = 0.2f;
  static constexpr float DEFAULT_TAP_MAX_DURATION = 0.3f;
  static constexpr float DEFAULT_POSITION_TOLERANCE = 50.0f;
  static constexpr int MIN_FINGER_COUNT = 2;
  static constexpr int MAX_FINGER_COUNT = 5;
  static constexpr int MOUSE_FINGER_ID = 999;

  engine::Handle<InputManager> _inputManager;
  TapMode _tapMode = TapMode::Exact;
  int _minFingerCount = 2;
  int _maxFingerCount = 3;
  float _tapTimeWindow = DEFAULT_TAP_TIME_WINDOW;
  float _maxTapDuration = DEFAULT_TAP_MAX_DURATION;
  float _positionTolerance = DEFAULT_POSITION_TOLERANCE;
  bool _requireClusteredTaps = false;
  float _clusterRadius = 200.0f;
  bool _ignoreUI = true;
  std::vector<engine::Rect> _allowedRegions;
  float _cooldownDuration = 0.3f;
  bool _showDebugLogs = false;
  bool _showDebugVisuals = false;
  engine::Color _debugColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

  MultiTapInput();
  MultiTapInput(const MultiTapInput& other);

  engine::Event<int>& OnMultiTap() { return _onMultiTap; }
  engine::Event<int, const std::vector<engine::Vector2>&>& OnMultiTapWithPositions() { return _onMultiTapWithPositions; }
  engine::Event<int>& OnFingerCountChanged() { return _onFingerCountChanged; }

  bool IsInCooldown() const;
  int CurrentFingerCount() const { return _currentFingerCount; }
  const std::vector<engine::Vector2>& LastTapPositions() const { return _lastTapPositions; }

  void SetTapMode(TapMode mode) { _tapMode = mode; }
  void SetFingerCount(int minCount, int maxCount);
  void SetTimingSettings(float timeWindow, float maxDuration);
  void SetPositionTolerance(float tolerance) { _positionTolerance = std::max(10.0f, tolerance); }
  void SetClusteredTaps(bool enable, float radius);
  void SetCooldown(float duration) { _cooldownDuration = std::max(0.0f, duration); }
  void ResetCooldown() { _lastMultiTapTime = -_cooldownDuration; }
  void AddAllowedRegion(const engine::Rect& region) { _allowedRegions.push_back(region); }
  void ClearAllowedRegions() { _allowedRegions.clear(); }
  void OnValidate();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  bool PositionPasses(engine::Vector2 position) const;
  void CompleteTap(int fingerID);
  void ExpireOldTaps();
  void CheckCompletion();
  void RaiseMultiTap();

  SmallMap<int, FingerTapData> _activeTaps;
  std::vector<int> _completedTapFingers;
  std::vector<int> _toRemoveBuffer;
  float _lastMultiTapTime = 0.0f;
  int _currentFingerCount = 0;
  std::vector<engine::Vector2> _lastTapPositions;
  engine::Event<int> _onMultiTap, _onFingerCountChanged;
  engine::Event<int, const std::vector<engine::Vector2>&> _onMultiTapWithPositions;
};

}  // namespace CoreModules::InputManagerSystem
