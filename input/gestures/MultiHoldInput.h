#pragma once
// Several fingers pressed together and held still: a hold starts when enough valid fingers
// are down (by count mode, optionally clustered), reports progress at a fixed rate, completes
// after the hold time and is cancelled when a finger drifts too far or too many lift. Reads
// the engine's touches itself (the mouse as finger 0 when no touch is present). Main thread
// only; a frame allocates nothing.

#include <algorithm>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "engine/format/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "input/core/InputManager.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

class iMultiHoldInput {
 public:
  virtual ~iMultiHoldInput() = default;
  virtual bool IsHolding() const = 0;
  virtual float HoldProgress() const = 0;
  virtual int CurrentFingerCount() const = 0;
  virtual engine::Event<int>& OnMultiHoldStart() = 0;
  virtual engine::Event<int, float>& OnMultiHolding() = 0;
  virtual engine::Event<int, float>& OnMultiHoldComplete() = 0;
  virtual engine::Event<int>& OnMultiHoldCanceled() = 0;
  virtual void SetEnabled(bool enable) = 0;
};

class MultiHoldInput : public engine::Component, public iMultiHoldInput {
 public:
  enum class HoldMode { AtLeast = 0, Exact = 1, Range = 2 };

  struct FingerHoldData {
    int FingerID = 0;
    engine::Vector2 StartPosition;
    float StartTime = 0.0f;
    bool IsValid = true;
  };

  static constexpr float DEFAULT_HOLD_DURATION = 1.0f;
  static constexpr float DEFAULT_POSITION_TOLERANCE = 100.0f;
  static constexpr int MIN_FINGER_COUNT = 2;
  static constexpr int MAX_FINGER_COUNT = 10;

  HoldMode _holdMode = HoldMode::Exact;
  int _minFingerCount = 2;
  int _maxFingerCount = 5;
  float _holdDuration = DEFAULT_HOLD_DURATION;
  bool _continuousEvents = true;
  int _updateFrequency = 30;
  float _positionTolerance = DEFAULT_POSITION_TOLERANCE;
  bool _requireClusteredHold = false;
  float _clusterRadius = 300.0f;
  bool _ignoreUI = true;
  std::vector<engine::Rect> _allowedRegions;
  bool _showDebugLogs = false;
  bool _showDebugVisuals = false;
  engine::Color _debugColor{0.0f, 1.0f, 1.0f, 1.0f};
  engine::Handle<InputManager> _inputManager;  // kept only as a reference

  MultiHoldInput();
  MultiHoldInput(const MultiHoldInput& other);

  bool IsHolding() const override { return _isHolding; }
  float HoldProgress() const override;
  int CurrentFingerCount() const override { return static_cast<int>(_activeFingers.Size()); }
  engine::Event<int>& OnMultiHoldStart() override { return _onMultiHoldStart; }
  engine::Event<int, float>& OnMultiHolding() override { return _onMultiHolding; }
  engine::Event<int, float>& OnMultiHoldComplete() override { return _onMultiHoldComplete; }
  engine::Event<int>& OnMultiHoldCanceled() override { return _onMultiHoldCanceled; }
  // Disabling during a hold cancels it; tracked fingers stay tracked.
  void SetEnabled(bool enable) override;

  HoldMode holdMode() const { return _holdMode; }
  void SetHoldMode(HoldMode mode) { _holdMode = mode; }
  int minFingerCount() const { return _minFingerCount; }
  void SetMinFingerCount(int count);
  int maxFingerCount() const { return _maxFingerCount; }
  void SetMaxFingerCount(int count);
  float holdDuration() const { return _holdDuration; }
  void SetHoldDuration(float duration);
  bool continuousEvents() const { return _continuousEvents; }
  void SetContinuousEvents(bool on) { _continuousEvents = on; }
  int updateFrequency() const { return _updateFrequency; }
  void SetUpdateFrequency(int perSecond);
  float positionTolerance() const { return _positionTolerance; }
  void SetPositionTolerance(float pixels);
  bool requireClusteredHold() const { return _requireClusteredHold; }
  void SetRequireClusteredHold(bool on) { _requireClusteredHold = on; }
  float clusterRadius() const { return _clusterRadius; }
  void SetClusterRadius(float pixels);
  bool ignoreUI() const { return _ignoreUI; }
  void SetIgnoreUI(bool on) { _ignoreUI = on; }
  const std::vector<engine::Rect>& allowedRegions() const { return _allowedRegions; }
  void SetAllowedRegions(std::vector<engine::Rect> regions) { _allowedRegions = std::move(regions); }
  void SetRequiredFingerCount(int count) { _minFingerCount = std::clamp(count, MIN_FINGER_COUNT, MAX_FINGER_COUNT); }
  // A hold under way is cancelled; every tracked finger is forgotten.
  void ResetHold();
  // The inspector's clamping of edited values.
  void OnValidate();

  const FingerHoldData* TrackedFinger(int fingerID) const { return _activeFingers.Find(fingerID); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void FingerDown(int fingerID, engine::Vector2 position);
  void DriftCheck(int fingerID, engine::Vector2 position);
  void FingerUp(int fingerID);
  bool CountMet() const;
  bool ClusterMet() const;
  void EndHold(bool raiseCanceled);

  SmallMap<int, FingerHoldData> _activeFingers;
  bool _isHolding = false;
  float _holdStartTime = 0.0f;
  int _holdFingerCount = 0;
  float _lastEventTime = 0.0f;
  engine::Handle<engine::Camera> _mainCamera;
  engine::Event<int> _onMultiHoldStart, _onMultiHoldCanceled;
  engine::Event<int, float> _onMultiHolding, _onMultiHoldComplete;
};

}  // namespace CoreModules::InputManagerSystem
