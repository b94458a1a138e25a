/*
 * Runs one hold as a small state machine stepped from OnUpdate: TryStart opens it, CheckMovement
 * and ReleaseStep watch for reasons to end it, and Complete, Cancel and Reset close it. The flags,
 * start point and times are the state these steps share, and the public getters read the same
 * fields without computing anything. Listeners follow a hold through Events, while OnGui and
 * BuildOverlay turn its progress into debug shapes.
 */
#pragma once
// A self-polling hold of touch 0 (or the mouse) with progress: started, progress every
// frame, completed at the duration (repeating while held when asked), cancelled on an early
// release or on moving too far. A progress circle can be drawn in the debug overlay. Its
// interface events are never raised. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/gestures/LightweightGestureSwitch.h"
#include "input/core/LightweightGestureInputs.h"
#include "input/core/OverlayShapes.h"

namespace CoreModules::InputManagerSystem::Lightweight {

class SimpleHoldInput : public engine::Component,
                        public iHoldInput,
                        public ComponentGestureSwitch<SimpleHoldInput, GestureType::Hold>,
                        public Configuration::iSimpleHoldInput {
 public:
  struct SceneEvents {
    engine::Event<> OnHoldStarted;
    engine::Event<float> OnHoldProgress;
    engine::Event<> OnHoldCompleted;
    engine::Event<> OnHoldCanceled;
  };

  float _holdDuration = 1.0f;
  float _maxMoveDistance = 30.0f;
  bool _requireOnObject = false;
  std::uint32_t _raycastLayers = engine::Layers::Everything;
  engine::Handle<engine::Camera> _camera;
  bool _allowContinuousHold = false;
  bool _cancelOnMove = true;
  bool _enableMouseInput = true;
  bool _showProgressCircle = true;
  // Channels run from 0 to 1: 0.92156863 is 235 / 255 and 0.015686275 is 4 / 255, an opaque
  // yellow.
  engine::Color _progressColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  float _progressCircleRadius = 50.0f;
  bool _debugMode = false;
  SceneEvents Events;

  // Subscribing to these four compiles and returns a real event, but the handler stays silent.
  // Events.OnHoldCanceled and OnHoldCanceled() are different objects despite the shared name; use
  // the one in Events.
  PayloadEvent<HoldData>& OnHoldBegan() override { return _onHoldBeganEvent; }
  PayloadEvent<HoldData>& OnHolding() override { return _onHoldingEvent; }
  PayloadEvent<HoldData>& OnHoldEnded() override { return _onHoldEndedEvent; }
  PayloadEvent<HoldData>& OnHoldCanceled() override { return _onHoldCanceledEvent; }
  void SetHoldThreshold(float duration) override { SetHoldDuration(duration); }
  void SetHoldDuration(float duration) override;

  void DisableGesture() override;
  using ComponentGestureSwitch<SimpleHoldInput, GestureType::Hold>::SetEnabled;

  bool IsHolding() const { return _isHolding; }
  float Progress() const { return _holdProgress; }
  float CurrentHoldTime() const { return _currentHoldTime; }
  bool IsCompleted() const { return _holdCompleted; }
  // Goes straight to Reset, not through Cancel, so work added to Cancel does not run here.
  void ForceReset() { Reset(); }

  void BuildOverlay(std::vector<OverlayShape>& out) const;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnGui() override;

 private:
  void TryStart(engine::Vector2 position);
  void CheckMovement(engine::Vector2 position);
  void ReleaseStep();
  void Cancel();
  void Complete();
  void Reset();

  bool _isHolding = false;
  // Separate from _isHolding because the finger may stay down once the duration is reached;
  // without it a finished hold could not be told from one still filling up.
  bool _holdCompleted = false;
  engine::Vector2 _holdStartPos;
  float _holdStartTime = 0.0f;
  float _currentHoldTime = 0.0f;
  float _holdProgress = 0.0f;
  engine::Handle<engine::Camera> _cachedCamera;
  std::vector<OverlayShape> _overlay;
  PayloadEvent<HoldData> _onHoldBeganEvent, _onHoldingEvent, _onHoldEndedEvent, _onHoldCanceledEvent;
};

}  // namespace CoreModules::InputManagerSystem::Lightweight
