#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "engine/tweens/Tweens.h"
#include "input/controls/UIDragHandler.h"
#include "input/controls/UIFlickHandler.h"
#include "input/controls/UISwipeHandler.h"

namespace CoreModules::InputManagerSystem::UI {

namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

engine::Vector2 NormalizedOrZero(engine::Vector2 v) {
  const float m = v.magnitude();
  return m > 0.00001f ? v / m : engine::Vector2::zero();
}

engine::Tween AnchorTween(engine::UiRect& rect, engine::Vector2 to, float duration) {
  engine::Handle<engine::UiRect> r = engine::HandleOf(rect);
  return engine::Tweens::To([r] { return r ? r->anchoredPosition() : engine::Vector2::zero(); },
                            [r](engine::Vector2 v) {
                              if (r) r->SetAnchoredPosition(v);
                            },
                            to, duration)
      .BindTo(rect);
}
}  // namespace

// ---- UIDragHandler ----

void UIDragHandler::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = ClassName();
  t.Add("OnDragBegin", Events.OnDragBegin);
  t.Add("OnDraggingDelta", Events.OnDraggingDelta);
  t.Add("OnDragEnd", Events.OnDragEnd);
  t.Add("OnReturnComplete", Events.OnReturnComplete);
}

void UIDragHandler::SetDragThreshold(float threshold) { _dragThreshold = std::max(threshold, 0.0f); }

void UIDragHandler::OnCreate() {
  UIGestureHandlerBase::OnCreate();
  if (!_canvasGroup && _changeOpacity) _canvasGroup = engine::HandleOf(Owner().AddComponent<engine::CanvasGroup>());
  if (engine::Transform* p = Transform().parent())
    if (auto* pr = p->Owner().GetComponent<engine::UiRect>()) _parentRect = engine::HandleOf(*pr);
  _originalDragScale = Transform().localScale();
  if (auto* r = Rect()) _originalAnchoredPosition = r->anchoredPosition();
  if (_canvasGroup) _originalOpacity = _canvasGroup->alpha;
  if (_autoCalculateBounds && _parentRect && !_boundsCalculated) {
    engine::UiRect::ForceUpdate();
    const engine::Rect pr = _parentRect->rect();
    _boundsRect = engine::Rect(-pr.width / 2, -pr.height / 2, pr.width, pr.height);
    _boundsCalculated = true;
  }
  _cachedInputData = std::make_shared<InputData>();
  _cachedDragData = std::make_shared<DragData>();
  _cachedDragData->InputData = _cachedInputData;
}

void UIDragHandler::UpdateOriginalPosition() {
  if (auto* r = Rect()) _originalAnchoredPosition = r->anchoredPosition();
}

void UIDragHandler::SetBounds(const engine::Rect& bounds) {
  _boundsRect = bounds;
  _constrainToBounds = true;
}

float UIDragHandler::GetDragDuration() const { return _isDragging ? engine::Time::Now() - _dragStartTime : 0.0f; }

void UIDragHandler::OnBeginDrag(const engine::PointerEvent& e) {
  if (!_isEnabled) return;
  engine::UiRect* r = Rect();
  _isDragging = true;
  _dragStartPosition = r ? r->anchoredPosition() : engine::Vector2::zero();
  _dragStartTime = engine::Time::Now();
  _totalDragDistance = 0.0f;
  if (_scaleWhileDragging) Transform().SetLocalScale(_originalDragScale * _dragScale);
  if (_changeOpacity && _canvasGroup) _canvasGroup->alpha = _dragOpacity;
  _returnTween->Kill();
  _returnTween = engine::Tween();
  Fill(&e, engine::Vector2::zero(), true);
  Events.OnDragBegin.Invoke();
  _onDragBegan.Invoke(_cachedDragData);
}

void UIDragHandler::OnDrag(const engine::PointerEvent& e) {
  if (!_isDragging || !_isEnabled) return;
  engine::UiRect* r = Rect();
  if (!r) return;
  engine::Vector2 delta = e.delta / CanvasScaleFactor();
  if (_dragAxis == DragAxis::Horizontal) delta.y = 0.0f;
  if (_dragAxis == DragAxis::Vertical) delta.x = 0.0f;
  engine::Vector2 target = r->anchoredPosition() + delta;
  if (_constrainToBounds) {
    const engine::Rect own = r->rect();
    const float lo[2] = {_boundsRect.x + own.width / 2, _boundsRect.y + own.height / 2};
    const float hi[2] = {_boundsRect.x + _boundsRect.width - own.width / 2,
                         _boundsRect.y + _boundsRect.height - own.height / 2};
    for (int i = 0; i < 2; ++i) target[i] = std::max(std::min(target[i], hi[i]), lo[i]);  // the lower limit wins
  }
  r->SetAnchoredPosition(target);
  _totalDragDistance += delta.magnitude();
  Fill(&e, delta, false);
  Events.OnDraggingDelta.Invoke(delta);
  _onDragging.Invoke(_cachedDragData);
}

void UIDragHandler::RestoreLook() {
  if (_scaleWhileDragging) Transform().SetLocalScale(_originalDragScale);
  if (_changeOpacity && _canvasGroup) _canvasGroup->alpha = _originalOpacity;
}

void UIDragHandler::OnEndDrag(const engine::PointerEvent& e) {
  if (!_isDragging) return;
  _isDragging = false;
  RestoreLook();
  if (_snapToGrid) {
    if (engine::UiRect* r = Rect()) {
      engine::Vector2 p = r->anchoredPosition();
      for (int i = 0; i < 2; ++i)
        if (_gridSize[i] > 0.0f) p[i] = RoundHalfEven(p[i] / _gridSize[i]) * _gridSize[i];
      r->SetAnchoredPosition(p);
    }
  }
  Fill(&e, engine::Vector2::zero(), false);
  if (_returnToOriginalPosition) StartReturn();
  Events.OnDragEnd.Invoke();
  _onDragEnded.Invoke(_cachedDragData);
}

void UIDragHandler::StartReturn() {
  engine::UiRect* r = Rect();
  if (!r) return;
  _returnTween->Kill();
  const engine::Curve curve = _returnCurve;
  _returnTween = AnchorTween(*r, _originalAnchoredPosition, _returnDuration)
                     .WithEase([curve](float t) { return curve.Evaluate(t); })
                     .WhenCompleted([this] {
                       if (engine::UiRect* rr = Rect()) rr->SetAnchoredPosition(_originalAnchoredPosition);
                       _returnTween = engine::Tween();
                       Events.OnReturnComplete.Invoke();
                     });
}

void UIDragHandler::Fill(const engine::PointerEvent* e, engine::Vector2 delta, bool begin) {
  const float now = engine::Time::Now();
  InputData& in = *_cachedInputData;
  DragData& d = *_cachedDragData;
  if (e) {
    in.FingerID = e->pointerId;
    in.ScreenPosition = e->position;
    d.CurrentScreenPosition = e->position;
    if (begin) d.StartScreenPosition = e->position;
  }
  in.DeltaTime = engine::Time::DeltaTime();
  in.StartTime = _dragStartTime;
  d.DeltaPosition = delta;
  d.DragDuration = now - _dragStartTime;
  d.FingerCount = 1;
  d.DragDistance = _totalDragDistance;
  const engine::UiRect* r = Rect();
  d.TotalDelta = begin || !r ? engine::Vector2::zero() : r->anchoredPosition() - _dragStartPosition;
  d.Velocity = d.DragDuration > 0.0f ? d.DragDistance / d.DragDuration : 0.0f;
  if (d.TotalDelta != engine::Vector2::zero()) {
    d.Direction = NormalizedOrZero(d.TotalDelta);
    d.AngleDegrees = std::atan2(d.Direction.y, d.Direction.x) * kRadToDeg;
  }
}

void UIDragHandler::OnDisable() {
  _returnTween->Kill();
  _returnTween = engine::Tween();
  if (_isDragging) {
    _isDragging = false;
    RestoreLook();
  }
}

void UIDragHandler::OnDestroy() {
  UIGestureHandlerBase::OnDestroy();
  _returnTween->Kill();
  RemoveInspectorListeners();
  _onDragBegan.Clear();
  _onDragging.Clear();
  _onDragEnded.Clear();
}

// ---- UIFlickHandler ----

void UIFlickHandler::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = ClassName();
  t.Add("OnFlickVelocityEvent", Events.OnFlickVelocityEvent);
  t.Add("OnDragPrepareEvent", Events.OnDragPrepareEvent);
  t.Add("OnInertiaUpdateEvent", Events.OnInertiaUpdateEvent);
}

void UIFlickHandler::SetFlickVelocityThreshold(float v) { _minimumVelocity = std::max(v, 0.0f); }
void UIFlickHandler::SetMinFlickDistance(float d) { _minimumDistance = std::max(d, 0.0f); }
void UIFlickHandler::SetMaxFlickDuration(float d) { _maximumDuration = std::max(d, 0.0f); }

void UIFlickHandler::OnCreate() {
  UIGestureHandlerBase::OnCreate();
  if (_applyPhysicsForce && !_rigidbody2D)
    if (auto* b = Owner().GetComponent<engine::RigidBody2D>()) _rigidbody2D = engine::HandleOf(*b);
  if (_enableTrailEffect) SetUpTrail();
  if (auto* g = GraphicOf()) _flickOriginalColor = g->color;
  _velocitySamples.fill(engine::Vector2::zero());
}

void UIFlickHandler::SetUpTrail() {
  engine::TrailRenderer* trail = Owner().GetComponent<engine::TrailRenderer>();
  if (!trail) trail = &Owner().AddComponent<engine::TrailRenderer>();
  _trail = engine::HandleOf(*trail);
  trail->time = 0.5f;
  trail->style.startWidth = 5.0f;
  trail->style.endWidth = 0.0f;
  trail->style.startColor = _trailColor;
  trail->style.endColor = {_trailColor.r, _trailColor.g, _trailColor.b, 0.0f};
  if (_trailMaterial) {
    trail->SetSharedMaterial(_trailMaterial);
    return;
  }
  // One material for every flick trail, made on first need.
  static std::shared_ptr<engine::Material> shared;
  if (!shared) {
    if (auto shader = engine::Shader::Find("Sprites/Default")) {
      shared = std::make_shared<engine::Material>(shader);
      shared->name = "Shared_FlickTrailMaterial";
    }
  }
  if (shared) trail->SetSharedMaterial(shared);
}

void UIFlickHandler::OnBeginDrag(const engine::PointerEvent& e) {
  if (!_isEnabled) return;
  _isDragging = true;
  _dragStartPosition = _lastPosition = _dragCurrentPosition = e.position;
  _dragStartTime = _lastPositionTime = engine::Time::Now();
  _velocitySamples.fill(engine::Vector2::zero());
  _velocitySampleIndex = 0;
  _isInInertia = false;
  if (_highlightWhileDragging)
    if (auto* g = GraphicOf()) g->color = _dragHighlightColor;
  Events.OnDragPrepareEvent.Invoke();
}

void UIFlickHandler::OnDrag(const engine::PointerEvent& e) {
  if (!_isEnabled || !_isDragging) return;
  _dragCurrentPosition = e.position;
  const float now = engine::Time::Now();
  const float dt = now - _lastPositionTime;
  if (!(dt > 0.001f)) return;  // a paused or repeated frame gives no sample
  _velocitySamples[_velocitySampleIndex] = (_dragCurrentPosition - _lastPosition) / dt;
  _lastPosition = _dragCurrentPosition;
  _velocitySampleIndex = (_velocitySampleIndex + 1) % VELOCITY_SAMPLES;
  _lastPositionTime = now;
}

engine::Vector2 UIFlickHandler::AverageVelocity() const {
  engine::Vector2 sum;
  int n = 0;
  for (const engine::Vector2& s : _velocitySamples) {
    if (s.sqrMagnitude() < 1e-10f) continue;
    sum = sum + s;
    ++n;
  }
  return n > 0 ? sum / static_cast<float>(n) : engine::Vector2::zero();
}

void UIFlickHandler::OnEndDrag(const engine::PointerEvent&) {
  if (!_isDragging) return;
  _isDragging = false;
  if (_highlightWhileDragging)
    if (auto* g = GraphicOf()) g->color = _flickOriginalColor;
  if (!_isEnabled) return;  // a drag that ends while switched off ends without a flick
  const engine::Vector2 velocity = AverageVelocity();
  const float duration = engine::Time::Now() - _dragStartTime;
  const float distance = engine::Vector2::Distance(_dragStartPosition, _dragCurrentPosition);
  if (velocity.magnitude() >= _minimumVelocity && duration <= _maximumDuration && distance >= _minimumDistance)
    Flick(velocity, duration, distance);
}

void UIFlickHandler::Flick(engine::Vector2 velocity, float duration, float distance) {
  _dragVelocity = velocity;
  if (_applyPhysicsForce)
    if (auto* b = _rigidbody2D.Get()) b->SetVelocity(velocity * _forceMultiplier * 0.01f);
  if (_enableInertia) {
    _inertiaVelocity = velocity;
    _isInInertia = true;
  }
  PlaySound();
  DeviceVibration::Vibrate();
  Events.OnFlickVelocityEvent.Invoke(velocity);
  if (_onFlick.Empty()) return;
  auto input = std::make_shared<InputData>();
  input->ScreenPosition = _dragCurrentPosition;
  input->WorldPosition = Transform().position();
  input->StartTime = _dragStartTime;
  input->DeltaTime = duration;
  auto data = std::make_shared<FlickData>();
  data->InputData = input;
  data->StartPosition = _dragStartPosition;
  data->EndPosition = _dragCurrentPosition;
  data->Velocity = velocity;
  data->Speed = velocity.magnitude();
  data->Direction = NormalizedOrZero(velocity);
  data->Distance = distance;
  data->Duration = duration;
  data->Angle = std::atan2(velocity.y, velocity.x) * kRadToDeg;
  _onFlick.Invoke(data);
}

void UIFlickHandler::StopInertia() {
  _isInInertia = false;
  _inertiaVelocity = engine::Vector2::zero();
}

void UIFlickHandler::OnUpdate() {
  if (!_isEnabled || !_isInInertia) return;
  _inertiaVelocity = _inertiaVelocity * _inertiaDecay;
  if (_inertiaVelocity.magnitude() < _minInertiaSpeed) {
    StopInertia();
    return;
  }
  if (engine::UiRect* r = Rect()) r->SetAnchoredPosition(r->anchoredPosition() + _inertiaVelocity * engine::Time::DeltaTime());
  Events.OnInertiaUpdateEvent.Invoke(_inertiaVelocity);
}

// ---- UISwipeHandler ----

void UISwipeHandler::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = ClassName();
  t.Add("OnSwipeEvent", Events.OnSwipeEvent);
  t.Add("OnSwipeLeftEvent", Events.OnSwipeLeftEvent);
  t.Add("OnSwipeRightEvent", Events.OnSwipeRightEvent);
  t.Add("OnSwipeUpEvent", Events.OnSwipeUpEvent);
  t.Add("OnSwipeDownEvent", Events.OnSwipeDownEvent);
  t.Add("OnPageChangedEvent", Events.OnPageChangedEvent);
}

void UISwipeHandler::SetSwipeThreshold(float t) { _swipeThreshold = std::max(t, 0.0f); }
void UISwipeHandler::SetSwipeMinVelocity(float v) { _minSwipeVelocity = std::max(v, 0.0f); }

void UISwipeHandler::OnCreate() {
  UIGestureHandlerBase::OnCreate();
  UpdateOriginalPosition();
}

void UISwipeHandler::UpdateOriginalPosition() {
  if (auto* r = Rect()) _originalAnchoredPosition = r->anchoredPosition();
}

void UISwipeHandler::SetPage(int page) {
  _currentPage = std::max(page, 0);
  Events.OnPageChangedEvent.Invoke(_currentPage);
}

SwipeDirection UISwipeHandler::DirectionOf(engine::Vector2 delta, bool eightWays) {
  float a = std::atan2(delta.y, delta.x) * kRadToDeg;
  if (std::isnan(a)) return SwipeDirection::None;
  if (a < 0.0f) a += 360.0f;
  if (!eightWays) {
    if (a >= 315.0f || a < 45.0f) return SwipeDirection::Right;
    if (a < 135.0f) return SwipeDirection::Up;
    if (a < 225.0f) return SwipeDirection::Left;
    return SwipeDirection::Down;
  }
  if (a >= 337.5f || a < 22.5f) return SwipeDirection::Right;
  if (a < 67.5f) return SwipeDirection::UpRight;
  if (a < 112.5f) return SwipeDirection::Up;
  if (a < 157.5f) return SwipeDirection::UpLeft;
  if (a < 202.5f) return SwipeDirection::Left;
  if (a < 247.5f) return SwipeDirection::DownLeft;
  if (a < 292.5f) return SwipeDirection::Down;
  return SwipeDirection::DownRight;
}

void UISwipeHandler::OnBeginDrag(const engine::PointerEvent& e) {
  if (!_isEnabled) return;
  _isDragging = true;
  _swipeDetected = false;
  _swipeStartPos = _swipeCurrentPos = e.position;
  _swipeStartTime = engine::Time::Now();
}

void UISwipeHandler::OnDrag(const engine::PointerEvent& e) {
  if (!_isEnabled || !_isDragging) return;
  _swipeCurrentPos = e.position;
  engine::UiRect* r = Rect();
  if (!_enableVisualPreview || !_canvas || !r) return;
  engine::Vector2 offset = (_swipeCurrentPos - _swipeStartPos) * _previewScale / CanvasScaleFactor();
  if (_swipeAxis == SwipeAxisMode::Vertical) offset.x = 0.0f;
  if (_swipeAxis == SwipeAxisMode::Horizontal) offset.y = 0.0f;
  r->SetAnchoredPosition(_originalAnchoredPosition + offset);
}

void UISwipeHandler::OnEndDrag(const engine::PointerEvent&) {
  if (!_isDragging) return;
  _isDragging = false;
  if (!_isEnabled) {
    // Ended while switched off: no swipe, and the preview goes back to rest.
    if (_enableVisualPreview) {
      if (_enableElastic) {
        StartElastic();
      } else if (engine::UiRect* r = Rect()) {
        r->SetAnchoredPosition(_originalAnchoredPosition);
      }
    }
    return;
  }
  const float duration = engine::Time::Now() - _swipeStartTime;
  const engine::Vector2 delta = _swipeCurrentPos - _swipeStartPos;
  const float distance = delta.magnitude();
  // A zero-length drag over zero time is no swipe (and divides nothing).
  const float velocity = duration > 0.0f ? distance / duration : 0.0f;
  SwipeDirection dir = SwipeDirection::None;
  if (duration <= _swipeMaxDuration && distance >= _swipeThreshold && velocity >= _minSwipeVelocity) {
    dir = DirectionOf(delta, _detectDiagonals);
    const bool horizontal = dir == SwipeDirection::Left || dir == SwipeDirection::Right;
    const bool vertical = dir == SwipeDirection::Up || dir == SwipeDirection::Down;
    if ((_swipeAxis == SwipeAxisMode::Horizontal && !horizontal) || (_swipeAxis == SwipeAxisMode::Vertical && !vertical))
      dir = SwipeDirection::None;
  }
  if (dir != SwipeDirection::None) {
    Process(dir, delta, distance, duration, velocity);
    _swipeDetected = true;
  } else if (_enableElastic && _enableVisualPreview) {
    StartElastic();
  }
}

void UISwipeHandler::Process(SwipeDirection dir, engine::Vector2 delta, float distance, float duration, float velocity) {
  auto input = std::make_shared<InputData>();
  input->ScreenPosition = _swipeCurrentPos;
  input->WorldPosition = ScreenToWorldPoint(_swipeCurrentPos);
  input->StartTime = _swipeStartTime;
  input->DeltaTime = duration;
  auto data = std::make_shared<SwipeData>();
  data->InputData = input;
  data->StartPosition = _swipeStartPos;
  data->EndPosition = _swipeCurrentPos;
  data->Direction = NormalizedOrZero(delta);
  data->Distance = distance;
  data->Duration = duration;
  data->Velocity = velocity;
  data->SwipeDirection = dir;
  PlaySound();
  Events.OnSwipeEvent.Invoke(dir);
  _onSwipe.Invoke(data);
  switch (dir) {
    case SwipeDirection::Up:
      Events.OnSwipeUpEvent.Invoke();
      _onSwipeUp.Invoke(data);
      break;
    case SwipeDirection::Down:
      Events.OnSwipeDownEvent.Invoke();
      _onSwipeDown.Invoke(data);
      break;
    case SwipeDirection::Left:
      Events.OnSwipeLeftEvent.Invoke();
      _onSwipeLeft.Invoke(data);
      break;
    case SwipeDirection::Right:
      Events.OnSwipeRightEvent.Invoke();
      _onSwipeRight.Invoke(data);
      break;
    default:
      break;
  }
  if (!_enablePagination) return;
  const int vertical = dir == SwipeDirection::Up ? -1 : dir == SwipeDirection::Down ? 1 : 0;
  const int horizontal = dir == SwipeDirection::Left ? 1 : dir == SwipeDirection::Right ? -1 : 0;
  int page = _currentPage;
  if (_swipeAxis != SwipeAxisMode::Vertical) page += horizontal;
  if (_swipeAxis != SwipeAxisMode::Horizontal) page += vertical;
  page = std::max(page, 0);
  if (page != _currentPage) {
    _currentPage = page;
    Events.OnPageChangedEvent.Invoke(page);
  }
}

void UISwipeHandler::StartElastic() {
  engine::UiRect* r = Rect();
  if (!r) return;
  _elasticTween->Kill();
  _elasticTween = AnchorTween(*r, _originalAnchoredPosition, _elasticDuration)
                      .WithEase(engine::Ease::OutSine)
                      .WhenCompleted([this] {
                        if (engine::UiRect* rr = Rect()) rr->SetAnchoredPosition(_originalAnchoredPosition);
                        _elasticTween = engine::Tween();
                      });
}

void UISwipeHandler::OnDestroy() {
  UIGestureHandlerBase::OnDestroy();
  _elasticTween->Kill();
}

}  // namespace CoreModules::InputManagerSystem::UI
