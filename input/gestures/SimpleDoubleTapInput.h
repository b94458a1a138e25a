#pragma once
// A self-polling double tap: two taps of touch 0 (or the mouse) within a time window and a
// distance of each other. A waiting indicator can be drawn in the debug overlay. Its
// interface events are never raised. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/delegates/Event.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/gestures/LightweightGestureSwitch.h"
#include "input/core/OverlayShapes.h"

namespace CoreModules::InputManagerSystem::Lightweight {

class SimpleDoubleTapInput : public engine::Component, public iTapInput, public ComponentGestureSwitch<SimpleDoubleTapInput, GestureType::Tap> {
 public:
  struct SceneEvents {
    engine::Event<> OnDoubleTap;
    engine::Event<engine::Vector2> OnDoubleTapAtPosition;
    engine::Event<> OnFirstTap;
  };

  float _maxTimeBetweenTaps = 0.3f;
  float _maxDistanceBetweenTaps = 50.0f;
  float _maxTapDuration = 0.3f;
  float _maxTapMoveDistance = 50.0f;
  bool _requireOnObject = true;
  std::uint32_t _raycastLayers = engine::Layers::Everything;
  engine::Handle<engine::Camera> _camera;
  bool _enableMouseInput = true;
  bool _debugMode = false;
  bool _showWaitingIndicator = true;
  SceneEvents Events;

  PayloadEvent<TapData>& OnTap() override { return _onTapEvent; }
  PayloadEvent<TapData>& OnDoubleTap() override { return _onDoubleTapEvent; }
  PayloadEvent<TapData>& OnTripleTap() override { return _onTripleTapEvent; }
  void SetTapThreshold(float duration) override;
  void SetTapMaxDistance(float distance) override;
  void SetMultiTapInterval(float interval) override;

  void DisableGesture() override;
  using ComponentGestureSwitch<SimpleDoubleTapInput, GestureType::Tap>::SetEnabled;

  bool IsWaitingForSecondTap() const { return _waitingForSecondTap; }
  float TimeRemainingForSecondTap() const;
  void SetMaxTimeBetweenTaps(float time);
  void ForceReset() { _waitingForSecondTap = false; }

  // The waiting indicator as drawn (GUI coordinates); empty when nothing is drawn.
  void BuildOverlay(std::vector<OverlayShape>& out) const;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnGui() override;

 private:
  void Press(engine::Vector2 position);
  void Release(engine::Vector2 position);
  void Tapped(engine::Vector2 position);

  engine::Vector2 _firstTapPos;
  float _firstTapTime = 0.0f;
  bool _waitingForSecondTap = false;
  engine::Vector2 _tapStartPos;
  float _tapStartTime = 0.0f;
  bool _isTapping = false;
  engine::Handle<engine::Camera> _cachedCamera;
  std::vector<OverlayShape> _overlay;
  PayloadEvent<TapData> _onTapEvent, _onDoubleTapEvent, _onTripleTapEvent;
};

}  // namespace CoreModules::InputManagerSystem::Lightweight
