/*
 * Follows one stroke at a time: OnUpdate polls the pointer, the tracking fields keep where and
 * when the stroke began, and Evaluate judges it from its end point. A listener can subscribe
 * through the public Events or through the interface's accessors; these are separate event
 * objects, so Events.OnFlick and OnFlick() have separate subscribers. The debug arrow goes through
 * OnGui and BuildOverlay.
 */
#pragma once
// A self-polling flick of touch 0 (or the mouse when no touch is present): a short, fast
// stroke reported with its velocity, speed and a FlickData record, through scene events and
// the interface's OnFlick. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/gestures/LightweightGestureSwitch.h"
#include "input/core/OverlayShapes.h"
#include "input/core/PayloadRecycler.h"

namespace CoreModules::InputManagerSystem::Lightweight {

class SimpleFlickInput : public engine::Component, public iFlickInput, public ComponentGestureSwitch<SimpleFlickInput, GestureType::Flick> {
 public:
  struct SceneEvents {
    engine::Event<engine::Vector2, float> OnFlick;  // velocity, speed
    // The const covers the pointer, not the record: a handler that alters the FlickData alters it
    // for every other holder. Copy the pointer to keep the record after the call.
    engine::Event<const std::shared_ptr<FlickData>&> OnFlickWithData;
  };

  // The three limits work together: a stroke lasting the full 0.5 s averages 800 per second only
  // if it covers 400, so the minimum of 30 matters just for strokes quicker than 30 / 800 = 0.0375
  // s.
  float _velocityThreshold = 800.0f;
  float _minDistance = 30.0f;  // 0 switches the check off
  float _maxDuration = 0.5f;
  bool _enableMouseInput = true;
  bool _debugMode = false;
  bool _showDebugArrow = true;
  SceneEvents Events;

  PayloadEvent<FlickData>& OnFlick() override { return _onFlickEvent; }
  PayloadEvent<FlickData>& OnFlickUp() override { return _onFlickUpEvent; }  // never raised
  PayloadEvent<FlickData>& OnFlickDown() override { return _onFlickDownEvent; }
  PayloadEvent<FlickData>& OnFlickLeft() override { return _onFlickLeftEvent; }
  PayloadEvent<FlickData>& OnFlickRight() override { return _onFlickRightEvent; }
  void SetFlickVelocityThreshold(float velocity) override { SetVelocityThreshold(velocity); }
  void SetMinFlickDistance(float distance) override { SetMinDistance(distance); }
  void SetMaxFlickDuration(float duration) override { SetMaxDuration(duration); }
  void SetVelocityThreshold(float threshold);
  void SetMinDistance(float distance);
  void SetMaxDuration(float duration);

  void DisableGesture() override;
  using ComponentGestureSwitch<SimpleFlickInput, GestureType::Flick>::SetEnabled;
  bool IsTracking() const { return _isTracking; }

  void BuildOverlay(std::vector<OverlayShape>& out) const;

 protected:
  void OnUpdate() override;
  void OnGui() override;

 private:
  // Takes only the end, so _startPosition and _startTime must still hold this stroke's values when
  // it is called.
  void Evaluate(engine::Vector2 end);

  bool _isTracking = false;
  engine::Vector2 _startPosition;
  float _startTime = 0.0f;
  int _trackingFingerID = -1;
  std::vector<OverlayShape> _overlay;
  engine::Fresh<PayloadRecords> _records;
  PayloadEvent<FlickData> _onFlickEvent, _onFlickUpEvent, _onFlickDownEvent, _onFlickLeftEvent, _onFlickRightEvent;
};

}  // namespace CoreModules::InputManagerSystem::Lightweight
