#pragma once
// A self-polling tap: reads touch 0 and the mouse each frame, no input manager needed. A
// short press released close to where it began (optionally on this object) raises the
// scene events, and the interface's OnTap when it has subscribers. Main thread only.

#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/delegates/Event.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/gestures/LightweightGestureSwitch.h"
#include "input/core/LightweightGestureInputs.h"
#include "input/core/PayloadRecycler.h"

namespace CoreModules::InputManagerSystem::Lightweight {

class SimpleTapInput : public engine::Component,
                       public iTapInput,
                       public ComponentGestureSwitch<SimpleTapInput, GestureType::Tap>,
                       public Configuration::iSimpleTapInput {
 public:
  // Scene events. They sit in one member because the interface's events share their names.
  struct SceneEvents {
    engine::Event<> OnTap;
    engine::Event<engine::Vector2> OnTapAtPosition;
    engine::Event<engine::Vector3> OnTapAtWorldPosition;  // only with a camera
  };

  float _maxTapDuration = 0.3f;
  float _maxTapDistance = 50.0f;
  bool _requireOnObject = true;
  std::uint32_t _raycastLayers = engine::Layers::Everything;
  engine::Handle<engine::Camera> _camera;
  bool _enableMouseInput = true;
  SceneEvents Events;

  PayloadEvent<TapData>& OnTap() override { return _onTapEvent; }
  PayloadEvent<TapData>& OnDoubleTap() override { return _onDoubleTapEvent; }  // never raised
  PayloadEvent<TapData>& OnTripleTap() override { return _onTripleTapEvent; }  // never raised
  void SetTapThreshold(float duration) override { SetMaxTapDuration(duration); }
  void SetTapMaxDistance(float distance) override { SetMaxTapDistance(distance); }
  void SetMultiTapInterval(float) override {}
  void SetMaxTapDuration(float duration) override;
  void SetMaxTapDistance(float distance) override;

  void DisableGesture() override;
  using ComponentGestureSwitch<SimpleTapInput, GestureType::Tap>::SetEnabled;
  void SetCamera(engine::Camera* camera);
  bool IsTouching() const { return _isTouching; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Begin(engine::Vector2 position);
  void TryTap(engine::Vector2 position);
  void Fire(engine::Vector2 position);

  engine::Vector2 _touchStartPos;
  float _touchStartTime = 0.0f;
  bool _isTouching = false;
  int _activeFingerId = -1;
  engine::Handle<engine::Camera> _cachedCamera;
  engine::Fresh<PayloadRecords> _records;
  PayloadEvent<TapData> _onTapEvent, _onDoubleTapEvent, _onTripleTapEvent;
};

}  // namespace CoreModules::InputManagerSystem::Lightweight
