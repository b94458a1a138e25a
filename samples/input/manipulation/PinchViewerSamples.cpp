// The pinch image viewer and the pinch map.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiScrollRect.h"
#include "engine/ui/UiTweens.h"
#include "samples/input/manipulation/PinchImageViewer.h"
#include "samples/input/manipulation/PinchMapZoom.h"
#include "samples/input/manipulation/SampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

// ---- PinchImageViewer ----

void PinchImageViewer::OnCreate() {
  // A handle assigned beforehand wins; otherwise the component on the same object is used.
  if (!_pinchHandler) _pinchHandler = HandleOrNone(GetComponent<UI::UIPinchHandler>());
  if (!_image) _image = HandleOrNone(GetComponent<engine::UiImage>());
  if (UI::UIPinchHandler* pinch = _pinchHandler.Get()) {
    pinch->SetScaleConstraints(_minZoom, _maxZoom);
    // The callbacks capture this, so their bindings are kept in _bindings and dropped in
    // OnDestroy, before the viewer goes away.
    _bindings->push_back(pinch->Events.OnPinchBeganEvent.Listen([this] { OnZoomStarted(); }));
    _bindings->push_back(pinch->Events.OnScaleChangedEvent.Listen([this](float z) { OnZoomChanged(z); }));
    _bindings->push_back(pinch->Events.OnPinchEndedEvent.Listen([this] { OnZoomEnded(); }));
  } else {
    ReportMissing(*this, "PinchImageViewer", "_pinchHandler");
  }
  // Runs even without a pinch handler, so the picture still appears when zooming is not available.
  ShowTexture(_normalResTexture);
  SetActive(_loadingIndicator, false);
}

void PinchImageViewer::OnDestroy() { _bindings->clear(); }

void PinchImageViewer::ShowTexture(const std::string& texture) {
  // An empty name or a lost image leaves the current picture in place instead of blanking it.
  if (engine::UiImage* image = _image.Get(); image && !texture.empty()) image->sprite = texture;
}

void PinchImageViewer::SetScrollViewEnabled(bool enabled) {
  // The parent is looked up on every call, so a viewer outside a scroll view works too and simply
  // skips this step.
  if (auto* scroll = Owner().GetComponentInParent<engine::UiScrollRect>(true)) scroll->SetEnabled(enabled);
}

void PinchImageViewer::OnZoomStarted() { SetScrollViewEnabled(false); }
void PinchImageViewer::OnZoomEnded() { SetScrollViewEnabled(true); }

void PinchImageViewer::OnZoomChanged(float zoom) {
  _currentZoom = zoom;
  if (engine::UiText* label = _zoomLevelText.Get()) {
    // The zoom is a factor and the label a whole percentage: 1.5 reads "150%".
    label->text = engine::Format("{0:F0}%", zoom * 100.0f);
    // The warning colours begin 5% short of the limits: with a _maxZoom of 4 the label turns red
    // from 3.8. The upper limit is tested first, so red wins if the two ranges overlap.
    if (zoom >= 0.95f * _maxZoom) {
      label->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    } else if (zoom <= 1.05f * _minZoom) {
      label->color = engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    } else {
      label->color = engine::Color::white();
    }
  }
  // _isHighResLoaded makes this act on crossings only; further changes on the same side of the
  // threshold do not swap the picture again.
  if (zoom >= _highResZoomThreshold && !_isHighResLoaded) {
    LoadHighResTexture();
  } else if (zoom < _highResZoomThreshold && _isHighResLoaded) {
    UnloadHighResTexture();
  }
}

// One simulated load at a time; when it ends below the threshold the normal picture stays.
void PinchImageViewer::LoadHighResTexture() {
  // _isHighResLoaded stays false until the delay ends, so each scale change above the threshold
  // calls this again. _isLoading turns those repeats away.
  if (_highResTexture.empty() || _isHighResLoaded || _isLoading) return;
  _isLoading = true;
  SetActive(_loadingIndicator, true);
  StartRoutine(DelayedCall(0.5f, [this] {
    _isLoading = false;
    // Name and zoom are read again here because SetImage or a zoom out may have changed them
    // during the delay. If the load is dropped, the next scale change above the threshold starts
    // another.
    if (!_highResTexture.empty() && _currentZoom >= _highResZoomThreshold) {
      ShowTexture(_highResTexture);
      _isHighResLoaded = true;
    }
    SetActive(_loadingIndicator, false);
  }));
}

void PinchImageViewer::UnloadHighResTexture() {
  ShowTexture(_normalResTexture);
  _isHighResLoaded = false;
}

// A load still waiting is not cancelled, but it reads _highResTexture when it ends, so it cannot
// bring back the previous picture's large version.
void PinchImageViewer::SetImage(const std::string& normalRes, const std::string& highRes) {
  _normalResTexture = normalRes;
  _highResTexture = highRes;
  _isHighResLoaded = false;
  _currentZoom = 1.0f;
  _panOffset = {};
  ShowTexture(_normalResTexture);
  if (UI::UIPinchHandler* pinch = _pinchHandler.Get()) pinch->ResetToDefaultScale();
}

void PinchImageViewer::ResetView() {
  if (UI::UIPinchHandler* pinch = _pinchHandler.Get()) pinch->ResetToDefaultScale();
  // The stored offset is cleared together with the position. Panning adds to the offset and writes
  // the whole sum, so a leftover value would make the photo jump back on the next drag.
  _panOffset = {};
  if (engine::UiImage* image = _image.Get()) {
    if (auto* rect = image->Owner().GetComponent<engine::UiRect>()) rect->SetAnchoredPosition({0.0f, 0.0f});
  }
}

void PinchImageViewer::OnUpdate() {
  if (!_enablePanWhenZoomed || _currentZoom < _panThresholdZoom) return;
  const auto& touches = engine::Input::Touches();
  const UI::UIPinchHandler* pinch = _pinchHandler.Get();
  // A second finger or a pinch ends the pan. The finger left over afterwards reports no Began, so
  // it cannot resume the pan from an outdated position; panning needs a new touch.
  if (touches.size() != 1 || (pinch && pinch->IsPinching())) {
    _isPanning = false;
    return;
  }
  const engine::Touch& touch = touches[0];
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      _isPanning = true;
      break;
    case engine::TouchPhase::Moved:
      if (!_isPanning) return;
      if (engine::UiImage* image = _image.Get()) {
        // The finger moves in screen pixels, the image in its canvas's units.
        const engine::UiCanvas* canvas = engine::UiCanvas::Root(image->Owner());
        // With a scale factor of 2, a finger that moves 30 pixels shifts the photo by 15 units.
        // Without a canvas or with a factor of 0 the scale is 1, which avoids a division by zero.
        const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
        _panOffset += (touch.position - _lastPanPosition) / scale;
        if (auto* rect = image->Owner().GetComponent<engine::UiRect>()) rect->SetAnchoredPosition(_panOffset);
      }
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      _isPanning = false;
      return;
    default:
      return;
  }
  // Reached after Began and Moved only. Began stores the starting point, so the first move is
  // measured from where the finger came down.
  _lastPanPosition = touch.position;
}

// ---- PinchMapZoom ----

void PinchMapZoom::OnCreate() {
  if (!_pinchHandler) _pinchHandler = HandleOrNone(GetComponent<UI::UIPinchHandler>());
  if (UI::UIPinchHandler* pinch = _pinchHandler.Get()) {
    pinch->SetScaleConstraints(_minZoom, _maxZoom);
    _bindings->push_back(pinch->Events.OnScaleChangedEvent.Listen([this](float z) { OnMapZoomChanged(z); }));
    _bindings->push_back(pinch->Events.OnPinchEndedEvent.Listen([this] { OnZoomEnded(); }));
  } else {
    ReportMissing(*this, "PinchMapZoom", "_pinchHandler");
  }
  // Missing parts are reported but do not stop the setup; the methods below check for them again
  // before use.
  if (_zoomLevels.empty()) ReportMissing(*this, "PinchMapZoom", "_zoomLevels");
  if (!_mapContainer) ReportMissing(*this, "PinchMapZoom", "_mapContainer");
  if (_minimapViewport && _mapContainer && !_miniMap) ReportMissing(*this, "PinchMapZoom", "_miniMap");
  // Fade slots match the layers by index and must exist before the update below, which may start
  // fades.
  _fadeTweens->resize(_detailLayers.size());
  UpdateDetailLayers(_currentZoom);
}

// The tween callbacks capture this and the bindings call into it, so all of them are stopped
// before the component goes away.
void PinchMapZoom::OnDestroy() {
  _bindings->clear();
  for (engine::Tween& t : *_fadeTweens) t.Kill();
  _snapZoomTween->Kill();
  _zoomToPositionTween->Kill();
}

// Scale events and zooms set from code, through FollowPinchScale, both end up here, so map,
// layers, frame and bounds are updated the same way for either.
void PinchMapZoom::OnMapZoomChanged(float zoom) {
  _currentZoom = zoom;
  if (engine::UiRect* map = _mapContainer.Get()) map->SetLocalScale({zoom, zoom, zoom});
  UpdateDetailLayers(zoom);
  UpdateMiniMapViewport(zoom);
  if (_enableBounds) ClampMapPosition();
}

int PinchMapZoom::CalculateLODLevel(float zoom) const {
  for (std::size_t i = 0; i < _lodThresholds.size(); ++i) {
    if (zoom < _lodThresholds[i]) return static_cast<int>(i);
  }
  return static_cast<int>(_lodThresholds.size());
}

void PinchMapZoom::UpdateDetailLayers(float zoom) {
  if (_detailLayers.empty()) return;
  const int level = CalculateLODLevel(zoom);
  if (level == _currentLODLevel) return;
  _currentLODLevel = level;
  for (std::size_t i = 0; i < _detailLayers.size(); ++i) {
    engine::Object* layer = _detailLayers[i].Get();
    if (!layer) continue;
    // Levels add up: level 1 shows layers 0 and 1, and layer 0 is shown at every level.
    const bool show = static_cast<int>(i) <= level;
    const bool was = layer->ActiveSelf();
    layer->SetActive(show);
    // Only a layer that was hidden fades in, so those already visible do not flicker when the
    // level changes.
    if (show && !was) FadeIn(i);
  }
}

// Each layer keeps its own fade, so a second layer shown in the same update cannot stop the
// first one's at alpha 0.
void PinchMapZoom::FadeIn(std::size_t layerIndex) {
  engine::Object* layer = _detailLayers[layerIndex].Get();
  if (!layer) return;
  // Covers layers added after OnCreate. The resize has to come before the reference to the slot is
  // taken, since it may move the elements.
  if (_fadeTweens->size() < _detailLayers.size()) _fadeTweens->resize(_detailLayers.size());
  engine::CanvasGroup& group = GroupOn(*layer);
  group.alpha = 0.0f;
  engine::Tween& fade = (*_fadeTweens)[layerIndex];
  // An earlier fade on this layer is stopped first, so two tweens never drive the same alpha.
  fade.Kill();
  fade = engine::UiTweens::Fade(group, 1.0f, 0.3f).WithEase(engine::Ease::OutQuad);
}

void PinchMapZoom::UpdateMiniMapViewport(float zoom) {
  engine::UiRect* viewport = _minimapViewport.Get();
  if (!viewport) return;
  if (zoom > 0.0f) viewport->SetLocalScale(engine::Vector3(1.0f / zoom, 1.0f / zoom, 1.0f / zoom));
  engine::UiRect* map = _mapContainer.Get();
  engine::UiImage* mini = _miniMap.Get();
  // The frame has its new scale by now; without a map, a mini-map or a map size to divide by, it
  // just keeps its position.
  if (!map || !mini || _mapSize.x == 0.0f || _mapSize.y == 0.0f) return;
  auto* miniRect = mini->Owner().GetComponent<engine::UiRect>();
  if (!miniRect) return;
  const engine::Vector2 m = map->anchoredPosition();
  const engine::Vector2 size(miniRect->rect().width, miniRect->rect().height);
  viewport->SetAnchoredPosition({-m.x / _mapSize.x * size.x, -m.y / _mapSize.y * size.y});
}

// While the map is smaller than its view (zoom below 1) the limit is 0: the map stays centred
// instead of jumping to the negated limit.
void PinchMapZoom::ClampMapPosition() {
  engine::UiRect* map = _mapContainer.Get();
  if (!map) return;
  // The limit is half of what the map overhangs: 2000 wide at zoom 1.5 gives (3000 - 2000) / 2 =
  // 500 to either side. It must not be negative, because std::clamp requires its low bound not to
  // exceed the high one.
  const engine::Vector2 limit(std::max(0.0f, (_mapSize.x * _currentZoom - _mapSize.x) * 0.5f),
                              std::max(0.0f, (_mapSize.y * _currentZoom - _mapSize.y) * 0.5f));
  engine::Vector2 p = map->anchoredPosition();
  p.x = std::clamp(p.x, -limit.x, limit.x);
  p.y = std::clamp(p.y, -limit.y, limit.y);
  map->SetAnchoredPosition(p);
}

float PinchMapZoom::FindNearestZoomLevel(float zoom) const {
  if (_zoomLevels.empty()) return zoom;
  float nearest = _zoomLevels[0];
  for (float level : _zoomLevels) {
    // The comparison is strict, so on a tie the earlier entry wins: with levels 1 and 2, a zoom of
    // 1.5 goes to 1.
    if (std::abs(level - zoom) < std::abs(nearest - zoom)) nearest = level;
  }
  return nearest;
}

void PinchMapZoom::OnZoomEnded() {
  if (_snapToZoomLevels && !_isSnapping) SnapToNearestZoomLevel();
}

// The pinch component's scale changes without a scale event when the sample sets it; the
// sample's own zoom, layers, mini-map and bounds follow it here.
void PinchMapZoom::FollowPinchScale() {
  if (const UI::UIPinchHandler* pinch = _pinchHandler.Get()) OnMapZoomChanged(pinch->CurrentScale());
}

void PinchMapZoom::SnapToNearestZoomLevel() {
  if (_zoomLevels.empty() || !_pinchHandler) return;
  const float nearest = FindNearestZoomLevel(_currentZoom);
  // A zoom already this close is left alone: 1.97 stays 1.97 beside a level of 2.
  if (std::abs(nearest - _currentZoom) <= 0.05f) return;
  _isSnapping = true;
  _snapZoomTween->Kill();
  _snapZoomTween = AnimateValue(*this, _currentZoom, nearest, _snapDuration, engine::Ease::OutQuad, [this](float v) {
                     if (UI::UIPinchHandler* pinch = _pinchHandler.Get()) pinch->SetScale(v);
                     FollowPinchScale();
                   }).WhenCompleted([this, nearest] {
    // Sets the exact level at the end, so the resting zoom does not depend on the value of the
    // last animation step.
    if (UI::UIPinchHandler* pinch = _pinchHandler.Get()) pinch->SetScale(nearest);
    FollowPinchScale();
    _isSnapping = false;
  });
}

void PinchMapZoom::SetZoomLevel(int levelIndex) {
  if (levelIndex < 0 || levelIndex >= static_cast<int>(_zoomLevels.size())) return;
  if (UI::UIPinchHandler* pinch = _pinchHandler.Get()) pinch->SetScale(_zoomLevels[static_cast<std::size_t>(levelIndex)]);
  FollowPinchScale();
}

void PinchMapZoom::ZoomToPosition(engine::Vector2 worldPosition, float targetZoom) {
  engine::UiRect* map = _mapContainer.Get();
  if (!map || !_pinchHandler) return;
  // The position is used as a point in the map's unscaled units, measured from its centre.
  // Bringing (100, 50) to the middle at zoom 2 means moving the map to (-200, -100).
  const engine::Vector2 targetOffset = worldPosition * -targetZoom;
  _zoomToPositionTween->Kill();
  const float startZoom = _currentZoom;
  const engine::Vector2 startPosition = map->anchoredPosition();
  auto apply = [this, startZoom, startPosition, targetOffset, targetZoom](float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    // Eases in and out: 0.25 gives about 0.156, 0.5 gives 0.5, and the speed is zero at both ends.
    // The tween runs with a linear ease so that the curve is not applied twice.
    const float e = 3.0f * p * p - 2.0f * p * p * p;
    if (UI::UIPinchHandler* pinch = _pinchHandler.Get()) pinch->SetScale(startZoom + e * (targetZoom - startZoom));
    // The position is set before FollowPinchScale, which may clamp it to the bounds for the new
    // zoom. Each step starts from the captured start values, so a clamped step does not distort
    // the next.
    if (engine::UiRect* m = _mapContainer.Get()) m->SetAnchoredPosition(startPosition + (targetOffset - startPosition) * e);
    FollowPinchScale();
  };
  _zoomToPositionTween = AnimateValue(*this, 0.0f, 1.0f, 0.5f, engine::Ease::Linear, apply).WhenCompleted([apply] {
    apply(1.0f);
  });
}

// A layer switched by hand keeps that state only until the zoom reaches another detail level, when
// UpdateDetailLayers sets them all again.
void PinchMapZoom::ToggleDetailLayer(int layerIndex, bool visible) {
  if (layerIndex < 0 || layerIndex >= static_cast<int>(_detailLayers.size())) return;
  SetActive(_detailLayers[static_cast<std::size_t>(layerIndex)], visible);
}

int PinchMapZoom::GetCurrentZoomLevelIndex() const {
  const float nearest = FindNearestZoomLevel(_currentZoom);
  for (std::size_t i = 0; i < _zoomLevels.size(); ++i) {
    const float a = _zoomLevels[i];
    // The tolerance grows with the values, about 2e-6 at level 2. The tiny floor keeps it above
    // zero for a level of 0, where the strict comparison would otherwise fail even on an exact
    // match.
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(nearest)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    if (std::abs(a - nearest) < tolerance) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace CoreModules::InputManagerSystem::Examples
