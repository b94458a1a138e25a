#pragma once
// Taps on one UI element: every valid click opens (or extends) a wait of the multi-tap
// interval, and the sequence is reported once, when the wait ends, as a single, double or
// triple tap (four or more taps report as a triple, with their real count).

#include <memory>

#include "engine/core/Routine.h"
#include "engine/ui/PointerHandlers.h"
#include "input/controls/UIGestureHandlerBase.h"

namespace CoreModules::InputManagerSystem::UI {

class UITapHandler : public UIGestureHandlerBase,
                     public iTapInput,
                     public engine::IUiPointerDown,
                     public engine::IUiPointerUp,
                     public engine::IUiPointerClick {
 public:
  float _maxTapDuration = 0.3f;
  float _maxTapDistance = 20.0f;
  float _multiTapInterval = 0.3f;
  bool _enableCooldown = false;
  float _cooldownDuration = 0.5f;

  struct SceneEvents {
    engine::Event<> OnTapEvent, OnDoubleTapEvent, OnTripleTapEvent, OnPressedEvent, OnReleasedEvent;
  } Events;

  PayloadEvent<TapData>& OnTap() override { return _onTap; }
  PayloadEvent<TapData>& OnDoubleTap() override { return _onDoubleTap; }
  PayloadEvent<TapData>& OnTripleTap() override { return _onTripleTap; }
  void SetTapThreshold(float duration) override;
  void SetTapMaxDistance(float distance) override;
  void SetMultiTapInterval(float interval) override;

  bool IsInCooldown() const { return _isInCooldown; }
  int CurrentTapCount() const { return _tapCount; }
  void SimulateTap();
  void ResetCooldown() { _isInCooldown = false; }

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void OnPointerClick(const engine::PointerEvent& e) override;

 protected:
  const char* ClassName() const override { return "UITapHandler"; }
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void TapStep(engine::Vector2 position);
  engine::Routine WaitForMoreTaps(engine::Vector2 position);

  bool _isPressed = false;
  float _pressTime = 0.0f;
  engine::Vector2 _pressPosition;
  float _lastTapTime = -1.0e9f;
  int _tapCount = 0;
  bool _isInCooldown = false;
  engine::RoutineHandle _waitRoutine;
  bool _waiting = false;
  PayloadEvent<TapData> _onTap, _onDoubleTap, _onTripleTap;
};

}  // namespace CoreModules::InputManagerSystem::UI
