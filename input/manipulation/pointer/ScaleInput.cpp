/*
 * Turns two touches or the wheel into one scale factor and writes it to the chosen target.
 * OnUpdate picks the source and drives the gesture through StartScale, UpdateScale and EndScale,
 * or through HandleMouseScroll, and they all share _isScaling, _currentScale and _targetScale.
 * ApplyScale is the one place that writes to the target, and GetCurrentScaleValue reads the factor
 * back from it. Both rely on the original sizes that OnCreate records, so OnCreate has to run
 * before any scale is set or read.
 */
#include "input/manipulation/pointer/ScaleInput.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "input/core/InputUIExtensions.h"
#include "input/core/FingerPair.h"

namespace CoreModules::InputManagerSystem::Pointer {

namespace {
// The tolerance is relative, one millionth of the larger magnitude: 10 and 10.000005 count as
// equal, 10 and 10.001 do not. Against 0 only an exact 0 matches.
bool NearlyEqual(float a, float b) { return std::fabs(a - b) <= 0.000001f * std::max(std::fabs(a), std::fabs(b)); }

// A start size of practically zero has no usable ratio, so it reads as factor 1 instead of
// dividing by zero.
float Ratio(float now, float start) { return std::fabs(start) > 1e-12f ? now / start : 1.0f; }

// The depth handed over is the near clip distance plus one, which puts the point a unit beyond the
// near plane and not on its edge, where it could be clipped.
engine::Vector3 WorldAtNearPlane(const engine::Camera& camera, engine::Vector2 screen) {
  return camera.ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, camera.nearClipPlane + 1.0f));
}
}  // namespace

// The minimum is settled first because the maximum is then raised to it: limits of 5 and 2 become
// 5 and 5. The current scale is not touched; the next gesture step or SetScale clamps to the new
// range.
void ScaleInput::SetScaleLimits(float min, float max) {
  _minScale = std::max(min, 0.01f);
  _maxScale = std::max(max, _minScale);
}

// Applies the setters' rules to fields that were edited directly. The order of the two limits
// matters, since std::clamp is undefined when its lower bound exceeds its upper one.
void ScaleInput::Validate() {
  _scaleSensitivity = std::max(_scaleSensitivity, 0.1f);
  _minScale = std::max(_minScale, 0.01f);
  _maxScale = std::max(_maxScale, _minScale);
  _smoothness = std::clamp(_smoothness, 0.0f, 1.0f);
  _snapIncrement = std::max(_snapIncrement, 0.1f);
  _snapThreshold = std::max(_snapThreshold, 0.01f);
}

// Returns to the size recorded at creation. Current and target are set together so that smoothing
// has no distance left to cover, and the factor 1 is written without consulting the limits.
void ScaleInput::ResetScale() {
  _currentScale = _targetScale = 1.0f;
  ApplyScale(1.0f);
}

// Takes effect at once in every scale mode and raises no event; a listener that must know of it
// has to be told by the caller.
void ScaleInput::SetScale(float scale) {
  _currentScale = _targetScale = std::clamp(scale, _minScale, _maxScale);
  ApplyScale(_currentScale);
}

float ScaleInput::SnapToIncrement(float value, float increment, float threshold) {
  // Written as a negated comparison so that a NaN increment is turned away together with zero and
  // negative ones.
  if (!(increment > 0.0f)) return value;
  const float n = std::nearbyint(value / increment);  // halves to the even one
  return std::fabs(value - n * increment) <= threshold ? n * increment : value;
}

// The order matters: the component handles come first, then the original sizes read through them,
// then the starting factor, which divides by those sizes. Only the component that the current
// _scaleTarget needs is looked up, so the target has to be chosen before creation.
void ScaleInput::OnCreate() {
  if (engine::Camera* main = engine::Camera::Main()) _mainCamera = engine::HandleOf(*main);
  if (_scaleTarget == ScaleTarget::CameraSize) {
    if (auto* c = GetComponent<engine::Camera>()) _targetCamera = engine::HandleOf(*c);
  } else if (_scaleTarget == ScaleTarget::RectTransformSize) {
    if (auto* r = GetComponent<engine::UiRect>()) _rectTransform = engine::HandleOf(*r);
  } else if (_scaleTarget == ScaleTarget::SpriteSize) {
    if (auto* s = GetComponent<engine::SpriteRenderer>()) _spriteRenderer = engine::HandleOf(*s);
  }
  if (_showVisualFeedback && !_feedbackLineRenderer) {
    if (auto* l = GetComponent<engine::LineRenderer>()) _feedbackLineRenderer = engine::HandleOf(*l);
  }
  _originalLocalScale = Transform().localScale();
  if (auto* s = _spriteRenderer.Get()) _originalSpriteSize = s->size;
  if (auto* r = _rectTransform.Get()) _originalRectSize = r->sizeDelta();
  if (auto* c = _targetCamera.Get(); c && c->orthographic) _originalCameraSize = c->orthographicSize;
  _currentScale = _initialScale = _targetScale = GetCurrentScaleValue();
  // The line stays hidden until StartScale shows it for a pinch.
  if (auto* l = _feedbackLineRenderer.Get()) {
    l->SetEnabled(false);
    l->style.startColor = l->style.endColor = _feedbackColor;
    l->style.startWidth = l->style.endWidth = 0.05f;
  }
}

float ScaleInput::GetCurrentScaleValue() const {
  switch (_scaleTarget) {
    case ScaleTarget::LocalScale: return Ratio(Transform().localScale().x, _originalLocalScale.x);
    case ScaleTarget::SpriteSize: {
      const auto* s = _spriteRenderer.Get();
      return s ? Ratio(s->size.x, _originalSpriteSize.x) : 1.0f;
    }
    case ScaleTarget::RectTransformSize: {
      const auto* r = _rectTransform.Get();
      return r ? Ratio(r->sizeDelta().x, _originalRectSize.x) : 1.0f;
    }
    case ScaleTarget::CameraSize: {
      const auto* c = _targetCamera.Get();
      if (!c) return 1.0f;
      // A perspective camera recorded no size: it reads 0 (nothing to scale).
      return std::fabs(c->orthographicSize) > 1e-12f ? _originalCameraSize / c->orthographicSize : 1.0f;
    }
    // There is nothing to measure for a custom target, so each pinch on it begins at 1.
    case ScaleTarget::Custom: return 1.0f;
  }
  return 1.0f;
}

// The left and lower bounds belong to a region, the right and upper ones do not, so a point on the
// shared edge of two adjoining regions lies in just one. An empty list gives false; OnUpdate
// therefore tests for emptiness first, where it means no restriction.
bool ScaleInput::InAllowedRegion(engine::Vector2 p) const {
  for (const engine::Rect& r : _allowedRegions) {
    if (p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height) return true;
  }
  return false;
}

void ScaleInput::OnUpdate() {
  const auto& touches = engine::Input::Touches();
  // With fewer than two touches the wheel takes over. The else branch ends a wheel gesture on the
  // first frame without wheel movement, and also a pinch whose second finger has gone.
  if (touches.size() < 2) {
    const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    if (engine::Input::MousePresent() && std::fabs(wheel) > 0.001f) {
      HandleMouseScroll(wheel);
    } else if (_isScaling) {
      EndScale();
    }
  } else {
    const engine::Touch& a = touches[0];
    const engine::Touch& b = touches[1];
    const bool overUI = _ignoreUI && (InputUIExtensions::IsPositionOnUI(a.position, a.fingerId) ||
                                      InputUIExtensions::IsPositionOnUI(b.position, b.fingerId));
    // One finger inside a region is enough; the pinch is refused only if both are outside.
    const bool outside = !_allowedRegions.empty() && !InAllowedRegion(a.position) && !InAllowedRegion(b.position);
    // A running pinch that moves over UI or out of the regions is paused and not ended: _isScaling
    // stays set and updates resume when it comes back.
    if (!overUI && !outside) {
      using P = engine::TouchPhase;
      const auto is = [&](P phase) { return a.phase == phase || b.phase == phase; };
      // Began is tested first, so the frame in which the second finger lands starts the pinch even
      // if the first finger is moving.
      if (is(P::Began)) {
        StartScale(a.position, b.position);
      } else if (_isScaling && is(P::Moved)) {
        UpdateScale(a.position, b.position);
      } else if (is(P::Ended) || is(P::Canceled)) {
        EndScale();
      }
    }
  }
  // Smoothing runs only during a gesture, so lifting the fingers leaves the scale where smoothing
  // had brought it. The NearlyEqual test stops the writes once the target is reached.
  if (_isScaling && _scaleMode == ScaleMode::Smooth && !NearlyEqual(_currentScale, _targetScale)) {
    _currentScale = engine::SmoothDamp(_currentScale, _targetScale, _scaleVelocity, _smoothness, engine::Time::DeltaTime());
    ApplyScale(_currentScale);
  }
}

void ScaleInput::OnLateUpdate() {
  engine::LineRenderer* line = _feedbackLineRenderer.Get();
  const engine::Camera* camera = _mainCamera.Get();
  const auto& touches = engine::Input::Touches();
  // A wheel gesture also sets _isScaling but has no two touches, so the touch count keeps it from
  // reading positions that do not exist.
  if (!_isScaling || !_showVisualFeedback || !line || !camera || touches.size() < 2) return;
  line->SetPositionCount(2);
  line->SetPosition(0, WorldAtNearPlane(*camera, touches[0].position));
  line->SetPosition(1, WorldAtNearPlane(*camera, touches[1].position));
}

// Disabling in mid-gesture still raises the completion event and hides the line; without a gesture
// EndScale returns at once.
void ScaleInput::OnDisable() { EndScale(); }

void ScaleInput::StartScale(engine::Vector2 a, engine::Vector2 b) {
  const float d = fingers::Span(a, b);
  _pinchCenter = fingers::Centre(a, b);
  // Leaving before _isScaling is set guarantees that UpdateScale divides by a distance of at least
  // MIN_PINCH_DISTANCE.
  if (d < MIN_PINCH_DISTANCE) return;
  _initialPinchDistance = d;
  _isScaling = true;
  // Read from the target and not from the last gesture, so a size changed elsewhere in the
  // meantime becomes the new starting point.
  _initialScale = _currentScale = _targetScale = GetCurrentScaleValue();
  _totalScaleDelta = 0.0f;
  _onScaleStart.Invoke(_initialScale);
  if (auto* l = _feedbackLineRenderer.Get()) l->SetEnabled(true);
}

// Scales the starting factor by how far the fingers have spread since the start, not since the
// last frame, so rounding does not pile up. With sensitivity 1, a start factor of 2 and a span
// going from 200 to 300, the result is 2 * 1.5 = 3, which is then clamped.
void ScaleInput::UpdateScale(engine::Vector2 a, engine::Vector2 b) {
  _pinchCenter = fingers::Centre(a, b);
  const float d = fingers::Span(a, b);
  if (d < MIN_PINCH_DISTANCE) return;
  float s = std::clamp(_initialScale * (d / _initialPinchDistance) * _scaleSensitivity, _minScale, _maxScale);
  if (_enableSnapping || _scaleMode == ScaleMode::Snapped) s = SnapToIncrement(s, _snapIncrement, _snapThreshold);
  switch (_scaleMode) {
    case ScaleMode::Smooth:
    case ScaleMode::Continuous: _targetScale = s; break;
    case ScaleMode::Snapped:
      // Small differences are ignored so the size does not flicker around a step. At scale 1 with
      // threshold 0.1 and increment 0.5, a request for 1.08 snaps back to 1 and changes nothing,
      // while 1.45 snaps to 1.5 and is applied.
      if (std::fabs(_currentScale - s) > _snapThreshold) {
        _currentScale = s;
        ApplyScale(s);
      }
      break;
    case ScaleMode::Instant:
      _currentScale = s;
      ApplyScale(s);
      break;
  }
  // In Smooth mode _currentScale is still the value of the last smoothing step, so listeners get
  // the scale that is on display and not the one being approached.
  _totalScaleDelta = _currentScale - _initialScale;
  _onScaling.Invoke(_currentScale, _totalScaleDelta);
  // Raised on every update spent at a limit, not just on arrival. The flag is false for the lower
  // limit and true for the upper; if both are equal the lower one is reported.
  if (NearlyEqual(_currentScale, _minScale)) {
    _onScaleLimitReached.Invoke(_minScale, false);
  } else if (NearlyEqual(_currentScale, _maxScale)) {
    _onScaleLimitReached.Invoke(_maxScale, true);
  }
}

void ScaleInput::EndScale() {
  // Makes repeated calls harmless: completion is raised once for each gesture. The flag is cleared
  // before the event, so a listener already sees IsScaling as false.
  if (!_isScaling) return;
  _isScaling = false;
  _onScaleComplete.Invoke(_currentScale, _totalScaleDelta);
  if (auto* l = _feedbackLineRenderer.Get()) l->SetEnabled(false);
}

// The wheel adds to the factor where a pinch multiplies it: with sensitivity 1 a delta of 0.1 adds
// 1, taking 2 to 3. The first movement opens a gesture, and the total delta is counted from there
// until OnUpdate ends it.
void ScaleInput::HandleMouseScroll(float delta) {
  if (!_isScaling) {
    _isScaling = true;
    _initialScale = GetCurrentScaleValue();
    _onScaleStart.Invoke(_initialScale);
  }
  // The target is set too, otherwise Smooth mode would pull the scale back in the same frame.
  // Scale mode and snapping play no part here.
  _currentScale = _targetScale = std::clamp(_currentScale + _scaleSensitivity * delta * 10.0f, _minScale, _maxScale);
  ApplyScale(_currentScale);
  _totalScaleDelta = _currentScale - _initialScale;
  _onScaling.Invoke(_currentScale, _totalScaleDelta);
}

engine::Vector3 ScaleInput::PivotPoint() const {
  switch (_pivotMode) {
    case PivotMode::PinchCenter: {
      const engine::Camera* camera = _mainCamera.Get();
      return camera ? WorldAtNearPlane(*camera, _pinchCenter) : Transform().position();
    }
    case PivotMode::WorldOrigin: return engine::Vector3();
    // The custom pivot is given in the object's local space, so it follows the object as it moves
    // and turns.
    case PivotMode::CustomPivot: return Transform().TransformPoint(_customPivot);
    case PivotMode::Center: break;
  }
  return Transform().position();
}

// Multiplies the size recorded at creation and not the present one, so repeated calls do not
// compound: an original of (2, 1, 1) at factor 1.5 gives (3, 1.5, 1.5) however often it is
// applied.
void ScaleInput::ApplyScale(float s) {
  switch (_scaleTarget) {
    case ScaleTarget::LocalScale: {
      const engine::Vector3 f = _uniformScale ? engine::Vector3(s, s, s) : _scaleAxes * s;
      const engine::Vector3 next(_originalLocalScale.x * f.x, _originalLocalScale.y * f.y, _originalLocalScale.z * f.z);
      engine::Transform& t = Transform();
      const float before = t.localScale().x;
      // A zero scale has no ratio to move the position by: scale in place then.
      if (_isScaling && _pivotMode != PivotMode::Center && std::fabs(before) > 1e-12f) {
        // The pivot is taken before the new scale is set, because a custom pivot passes through
        // this transform and would shift with it. An object at 4 with its pivot at 2 that doubles
        // in size moves to 2 + (4 - 2) * 2 = 6, so the pivot point stays put.
        const engine::Vector3 pivot = PivotPoint();
        const engine::Vector3 p = t.position();
        const float k = next.x / before;
        t.SetLocalScale(next);
        t.SetPosition(pivot + (p - pivot) * k);
      } else {
        t.SetLocalScale(next);
      }
      break;
    }
    case ScaleTarget::SpriteSize:
      if (auto* sr = _spriteRenderer.Get()) sr->size = _originalSpriteSize * s;
      break;
    case ScaleTarget::RectTransformSize:
      if (auto* r = _rectTransform.Get()) r->SetSizeDelta(_originalRectSize * s);
      break;
    case ScaleTarget::CameraSize:
      // Dividing makes a larger factor zoom in: size 5 at factor 2 becomes 2.5. A factor of zero
      // is skipped since it would divide by zero, and a perspective camera is left alone.
      if (auto* c = _targetCamera.Get(); c && c->orthographic && s > 0.0f) c->orthographicSize = _originalCameraSize / s;
      break;
    // Nothing is written; listeners to the scaling events use the reported factor themselves.
    case ScaleTarget::Custom: break;
  }
}

}  // namespace CoreModules::InputManagerSystem::Pointer
