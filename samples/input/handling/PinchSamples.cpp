/*
 * Drives zooming from pinch gestures: a UI image, a photo in a scroll view and an orthographic map
 * camera, plus a text panel that shows the gesture's numbers. The shared OnStart finds a pinch
 * input and binds the virtual handlers to its events; OnDestroy unbinds them. When a pinch starts,
 * the zoom samples capture the current scale or camera size, and updates work from that captured
 * value, so the pinch scale counts from the start of the gesture rather than from the last update.
 * With smoothing on, an update only sets a target and OnUpdate eases towards it.
 */
#include "samples/input/handling/PinchSamples.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/math/Maths.h"
#include "engine/ui/UiRectUtility.h"
#include "samples/input/handling/HandlingSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
// A pinch scale that can reach a transform: 1 for a missing or broken payload.
float ScaleOf(const std::shared_ptr<PinchData>& d) {
  // The finite test matters because a NaN passes through std::clamp unchanged and would end up in
  // the scale.
  return d && std::isfinite(d->PinchScale) ? d->PinchScale : 1.0f;
}

// Looks only on the component's own object. The OnStart methods use it as a fallback when no
// rectangle was assigned.
template <class T>
engine::Handle<T> OwnOrEmpty(const engine::Component& c) {
  T* t = c.Owner().GetComponent<T>();
  return t ? engine::HandleOf(*t) : engine::Handle<T>();
}
}  // namespace

bool Approximately(float a, float b) {
  // The tiny floor is needed for two zeros: the relative part is then 0, and the strict comparison
  // 0 < 0 would call them different.
  const float tolerance =
      std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
  return std::fabs(a - b) < tolerance;
}

// --- shared shape ----------------------------------------------------------------------------

void PinchSampleBase::OnStart() {
  // An assigned input wins over the search. If neither gives one, the sample stays unbound, since
  // the search is not repeated. Overrides of OnStart have to call this one to receive pinches.
  if (!_pinchInput) {
    if (auto* p = engine::Runtime::Current().FindFirst<PinchInput>()) _pinchInput = engine::HandleOf(*p);
  }
  if (_pinchInput) Subscribe(true);
}

void PinchSampleBase::OnDestroy() {
  if (_subscribed) Subscribe(false);
}

void PinchSampleBase::Subscribe(bool on) {
  // Unbinding uses the input remembered at binding time, so reassigning _pinchInput in between
  // leaves no handler behind on the old one.
  PinchInput* p = on ? _pinchInput.Get() : _subscribed.Get();
  if (!p) {
    _subscribed = {};
    return;
  }
  Bind(p->OnPinchBegan(), this, &PinchSampleBase::OnPinchStart, on);
  Bind(p->OnPinching(), this, &PinchSampleBase::OnPinchUpdate, on);
  // UsesPinchEnd must answer the same when binding and unbinding, or the end handler would stay
  // bound to a destroyed sample.
  if (UsesPinchEnd()) Bind(p->OnPinchEnded(), this, &PinchSampleBase::OnPinchEnd, on);
  _subscribed = on ? _pinchInput : engine::Handle<PinchInput>();
}

// --- basic zoom ------------------------------------------------------------------------------

void BasicPinchZoom::OnStart() {
  if (!_imageRect) _imageRect = OwnOrEmpty<engine::UiRect>(*this);
  if (engine::UiRect* r = _imageRect.Get()) _initialScale = _targetScale = r->Transform().localScale();
  PinchSampleBase::OnStart();
  if (engine::UiButton* b = _resetButton.Get()) Bind(b->OnClick(), this, &BasicPinchZoom::ResetZoom, true);
  UpdateUI();
}

void BasicPinchZoom::OnDestroy() {
  // Unbound here because the button is a separate object and may outlive this component.
  if (engine::UiButton* b = _resetButton.Get()) Bind(b->OnClick(), this, &BasicPinchZoom::ResetZoom, false);
  PinchSampleBase::OnDestroy();
}

// Starts from the scale now on screen, even if an earlier zoom was still easing, and stops that
// easing so it does not work against the new gesture.
void BasicPinchZoom::OnPinchStart(const std::shared_ptr<PinchData>&) {
  if (engine::UiRect* r = _imageRect.Get()) _initialScale = r->Transform().localScale();
  _isSmoothing = false;
}

void BasicPinchZoom::OnPinchUpdate(const std::shared_ptr<PinchData>& data) {
  engine::UiRect* r = _imageRect.Get();
  if (!r) return;
  // A captured scale of 2 with a pinch scale of 1.5 gives 3, before the limits. Only x is read and
  // the result goes to all three axes. std::clamp requires _minScale not to exceed _maxScale.
  const float s = std::clamp(_initialScale.x * ScaleOf(data), _minScale, _maxScale);
  if (_smoothSpeed > 0.0f) {
    _targetScale = {s, s, s};
    _isSmoothing = true;
  } else {
    r->Transform().SetLocalScale({s, s, s});
  }
  UpdateUI();
}

void BasicPinchZoom::OnUpdate() {
  engine::UiRect* r = _imageRect.Get();
  if (!_isSmoothing || !(_smoothSpeed > 0.0f) || !r) return;
  // The step is capped at 1 so that a long frame lands on the target instead of overshooting it.
  // At speed 10, a frame of 0.02 seconds covers a fifth of the remaining way.
  const engine::Vector3 now = engine::Lerp(r->Transform().localScale(), _targetScale,
                                           std::min(1.0f, engine::Time::DeltaTime() * _smoothSpeed));
  // Easing by a fraction only creeps closer, so the last hundredth is snapped to the exact target
  // and the smoothing ends.
  if (engine::Vector3::Distance(now, _targetScale) < 0.01f) {
    r->Transform().SetLocalScale(_targetScale);
    _isSmoothing = false;
  } else {
    r->Transform().SetLocalScale(now);
  }
}

// Goes to scale 1 directly, without applying the minimum and maximum. With smoothing on, OnUpdate
// carries it out over the next frames.
void BasicPinchZoom::ResetZoom() {
  _targetScale = {1.0f, 1.0f, 1.0f};
  if (_smoothSpeed > 0.0f) {
    _isSmoothing = true;
  } else if (engine::UiRect* r = _imageRect.Get()) {
    r->Transform().SetLocalScale(_targetScale);
  }
  UpdateUI();
}

void BasicPinchZoom::UpdateUI() {
  engine::UiText* t = _scaleText.Get();
  const engine::UiRect* r = _imageRect.Get();
  if (t && r) t->text = engine::Format("Zoom: {0:F2}x", r->Transform().localScale().x);
}

// --- photo gallery ---------------------------------------------------------------------------

void PhotoGalleryZoom::OnStart() {
  if (!_imageRect) _imageRect = OwnOrEmpty<engine::UiRect>(*this);
  if (auto* c = Owner().GetComponentInParent<engine::UiCanvas>()) _canvas = engine::HandleOf(*c);
  PinchSampleBase::OnStart();
  // Scrolling stays off until a pinch ends with the photo away from its normal size.
  if (engine::UiScrollRect* s = _scrollRect.Get()) s->SetEnabled(false);
}

void PhotoGalleryZoom::OnPinchStart(const std::shared_ptr<PinchData>&) {
  if (engine::UiRect* r = _imageRect.Get()) {
    _initialScale = r->Transform().localScale();
    _initialPivot = r->pivot();
  }
}

void PhotoGalleryZoom::OnPinchUpdate(const std::shared_ptr<PinchData>& data) {
  engine::UiRect* r = _imageRect.Get();
  // Unlike the basic zoom, this needs a payload, because the pinch centre is read from it further
  // down.
  if (!r || !data) return;
  const float s = std::clamp(_initialScale.x * ScaleOf(data), _minScale, _maxScale);
  r->Transform().SetLocalScale({s, s, s});
  const engine::Transform* parentTransform = r->Transform().parent();
  const engine::UiRect* parent = parentTransform ? parentTransform->Owner().GetComponent<engine::UiRect>() : nullptr;
  if (!parent) return;
  const engine::UiCanvas* canvas = _canvas.Get();
  // An overlay canvas is converted without a camera; other modes use the canvas's own world
  // camera.
  const engine::Camera* camera =
      canvas && canvas->renderMode != engine::CanvasRenderMode::ScreenSpaceOverlay ? canvas->worldCamera.Get() : nullptr;
  engine::Vector2 c;
  // If the centre cannot be mapped, the new scale stays and the position is left alone.
  if (!engine::UiRectUtility::ScreenPointToLocalPointInRectangle(*parent, data->CenterPosition, camera, c)) return;
  const engine::Vector2 p = r->anchoredPosition();
  // A photo captured at zero scale moves nowhere rather than by an infinite factor.
  r->SetAnchoredPosition(c + (p - c) * SafeRatio(s, _initialScale.x, 1.0f));
}

void PhotoGalleryZoom::OnPinchEnd(const std::shared_ptr<PinchData>&) {
  const engine::UiRect* r = _imageRect.Get();
  if (!r) return;
  // Back at normal size the photo is recentred and scrolling goes off; at other sizes scrolling
  // comes on only if panning is allowed.
  if (Approximately(r->Transform().localScale().x, 1.0f)) {
    ResetToCenter();
  } else if (engine::UiScrollRect* s = _scrollRect.Get(); s && _enablePanWhenZoomed) {
    s->SetEnabled(true);
  }
}

void PhotoGalleryZoom::ResetToCenter() {
  if (engine::UiRect* r = _imageRect.Get()) {
    r->Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    r->SetAnchoredPosition({0.0f, 0.0f});
    r->SetPivot({0.5f, 0.5f});
  }
  if (engine::UiScrollRect* s = _scrollRect.Get()) s->SetEnabled(false);
}

// --- strategy map ----------------------------------------------------------------------------

void StrategyMapZoom::OnStart() {
  if (!_strategyCamera) {
    if (engine::Camera* main = engine::Camera::Main()) _strategyCamera = engine::HandleOf(*main);
  }
  // OnUpdate eases towards the target even before the first pinch, so it must begin at the
  // camera's current size or the view would drift on its own.
  if (const engine::Camera* c = _strategyCamera.Get()) _targetOrthoSize = c->orthographicSize;
  PinchSampleBase::OnStart();
}

void StrategyMapZoom::OnPinchStart(const std::shared_ptr<PinchData>&) {
  if (const engine::Camera* c = _strategyCamera.Get()) _initialOrthoSize = c->orthographicSize;
}

// The size is divided by the pinch scale, because a smaller orthographic size shows less of the
// map: size 10 with a pinch scale of 2 becomes 5, before the limits.
void StrategyMapZoom::OnPinchUpdate(const std::shared_ptr<PinchData>& data) {
  engine::Camera* c = _strategyCamera.Get();
  if (!c) return;
  // Fingers closed to one point zoom fully out instead of dividing by zero.
  _targetOrthoSize = std::clamp(SafeRatio(_initialOrthoSize, ScaleOf(data), _maxOrthoSize), _minOrthoSize, _maxOrthoSize);
  // At speed 0 OnUpdate returns early, so the size has to be applied here.
  if (_smoothSpeed == 0.0f) c->orthographicSize = _targetOrthoSize;
  if (_useBoundaries) ClampCameraPosition();
}

void StrategyMapZoom::OnUpdate() {
  engine::Camera* c = _strategyCamera.Get();
  if (!c || !(_smoothSpeed > 0.0f)) return;
  c->orthographicSize = engine::Lerp(c->orthographicSize, _targetOrthoSize, std::min(1.0f, engine::Time::DeltaTime() * _smoothSpeed));
}

// Keeps the view's edges inside the map, taking the orthographic size as half the view's height
// and multiplying by the aspect for half its width. With map x from -50 to 50, size 10 and aspect
// 2, the camera's x stays within -30 and 30. Depth on the map is z, and y is left unchanged.
void StrategyMapZoom::ClampCameraPosition() {
  engine::Camera* c = _strategyCamera.Get();
  if (!c) return;
  const float h = c->orthographicSize;
  const float a = c->Aspect();
  const engine::Vector3 lo = _mapBounds.min(), hi = _mapBounds.max();
  engine::Vector3 p = c->Transform().position();
  // When the view is wider than the map the lower limit wins.
  p.x = std::max(lo.x + h * a, std::min(p.x, hi.x - h * a));
  p.z = std::max(lo.z + h, std::min(p.z, hi.z - h));
  c->Transform().SetPosition(p);
}

// --- debug panel -----------------------------------------------------------------------------

void PinchDebugVisualizer::OnStart() {
  PinchSampleBase::OnStart();
  UpdateUI("Chờ pinch gesture...");
}

void PinchDebugVisualizer::OnPinchStart(const std::shared_ptr<PinchData>& data) {
  _isPinching = true;
  _currentPinchData = data;
  UpdateUI("Pinch bắt đầu");
}

void PinchDebugVisualizer::OnPinchUpdate(const std::shared_ptr<PinchData>& data) {
  _currentPinchData = data;
  UpdateUI("Đang pinch");
}

void PinchDebugVisualizer::OnPinchEnd(const std::shared_ptr<PinchData>& data) {
  // Cleared before UpdateUI, so the scale line falls back to 1.000 while the distance and velocity
  // lines keep their last values.
  _isPinching = false;
  _currentPinchData = data;
  UpdateUI("Pinch kết thúc");
}

void PinchDebugVisualizer::UpdateUI(const std::string& status) {
  if (auto* t = _statusText.Get()) t->text = "Status: " + status;
  // Null outside a pinch and also when a pinch arrives without a payload; both cases show the
  // default scale.
  const PinchData* d = _isPinching ? _currentPinchData.get() : nullptr;
  if (auto* t = _scaleText.Get()) {
    const float s = d ? d->PinchScale : 1.0f;
    const char* word = s > 1.0f ? "Zoom Out" : (s < 1.0f ? "Zoom In" : "Normal");
    t->text = engine::Format("Scale: {0:F3} ({1})", s, word);
  }
  if (!d) return;
  if (auto* t = _distanceText.Get()) {
    t->text = engine::Format("Distance: {0:F1}px\n", d->CurrentDistance) + engine::Format("Start: {0:F1}px\n", d->StartDistance) +
              engine::Format("Delta: {0:F1}px", d->DeltaPinch);
  }
  if (auto* t = _velocityText.Get()) {
    // The number is the speed without its sign; the arrow and word carry the direction, so -250
    // reads "250 px/s ↓ Contracting".
    t->text = engine::Format("Velocity: {0:F0} px/s {1}", std::fabs(d->Velocity), d->Velocity > 0.0f ? "↑ Expanding" : "↓ Contracting");
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples
