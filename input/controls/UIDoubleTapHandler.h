#pragma once
// Quick successive clicks on one UI element: the first tap is reported at once, then a
// window decides whether further taps join the sequence (double, triple, up to five),
// while the element pulses. Its payload records are one instance, refilled per event.

#include <memory>

#include "engine/ui/PointerHandlers.h"
#include "input/controls/UIGestureHandlerBase.h"

namespace CoreModules::InputManagerSystem::UI {

class UIDoubleTapHandler : public UIGestureHandlerBase, public iTapInput, public engine::IUiPointerClick {
 public:
  float _maxTimeBetweenTaps = 0.3f;
  float _maxDistanceBetweenTaps = 50.0f;
  int _maxTapCount = 2;  // 2..5
  bool _enableCooldown = false;
  float _cooldownDuration = 0.5f;
  bool _showWaitingIndicator = true;
  bool _enablePulseEffect = true;
  float _pulseScale = 1.1f;
  float _pulseSpeed = 5.0f;
  bool _debugModeTap = false;

  struct SceneEvents {
    engine::Event<> OnFirstTap, OnDoubleTap, OnTripleTap;
    engine::Event<int> OnMultiTap;
  } Events;

  PayloadEvent<TapData>& OnTap() override { return _onTap; }
  // The interface's double and triple taps are the code events with the Event suffix.
  PayloadEvent<TapData>& OnDoubleTap() override { return _onDoubleTapEvent; }
  PayloadEvent<TapData>& OnTripleTap() override { return _onTripleTapEvent; }
  PayloadEvent<TapData>& OnDoubleTapEvent() { return _onDoubleTapEvent; }
  PayloadEvent<TapData>& OnTripleTapEvent() { return _onTripleTapEvent; }
  PayloadEvent<TapData>& OnMultiTapEvent() { return _onMultiTapEvent; }
  void SetTapThreshold(float) override {}
  void SetTapMaxDistance(float distance) override;
  void SetMultiTapInterval(float interval) override;
  void SetMultiTapTime(float maxTime) { SetMultiTapInterval(maxTime); }
  void SetMultiTapDistance(float maxDistance) { SetTapMaxDistance(maxDistance); }

  int CurrentTapCount() const { return _tapCount; }
  bool IsWaitingForNextTap() const { return _waitingForNextTap; }
  bool IsInCooldown() const { return _isInCooldown; }
  bool IsPulsing() const { return _pulseTween->IsActive(); }
  float TimeRemainingForNextTap() const;
  const std::shared_ptr<TapData>& GetCurrentTapData() const { return _cachedTapData; }
  void ForceReset();

  void OnPointerClick(const engine::PointerEvent& e) override;

 protected:
  const char* ClassName() const override { return "UIDoubleTapHandler"; }
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void FinalizeTaps();
  void StartPulse();
  void StopPulse();

  int _tapCount = 0;
  float _lastTapTime = 0.0f;
  engine::Vector2 _lastTapPosition;
  bool _waitingForNextTap = false;
  bool _isInCooldown = false;
  float _cachedSqrMaxDistance = 2500.0f;
  engine::Vector3 _originalDoubleTapScale{1.0f, 1.0f, 1.0f};
  engine::Fresh<engine::Tween> _pulseTween;  // a copy runs none of the source's tweens
  std::shared_ptr<TapData> _cachedTapData;
  std::shared_ptr<InputData> _cachedInputData;
  PayloadEvent<TapData> _onTap, _onDoubleTapEvent, _onTripleTapEvent, _onMultiTapEvent;
};

}  // namespace CoreModules::InputManagerSystem::UI
