/*
 * Turns clicks on an element into single, double and longer tap sequences, in two ways.
 * UITapHandler holds its report back: a click within the duration and distance limits goes through
 * TapStep, which restarts a wait, and the final count is reported when that wait runs out.
 * UIDoubleTapHandler reports during the click itself and lets OnUpdate close the sequence when the
 * next tap is late. In both, _lastTapTime drives the multi-tap window as well as the end of the
 * cooldown.
 */
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tweens/Tweens.h"
#include "input/controls/UIDoubleTapHandler.h"
#include "input/controls/UITapHandler.h"

namespace CoreModules::InputManagerSystem::UI {

// ---- UITapHandler ----

void UITapHandler::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = ClassName();
  t.Add("OnTapEvent", Events.OnTapEvent);
  t.Add("OnDoubleTapEvent", Events.OnDoubleTapEvent);
  t.Add("OnTripleTapEvent", Events.OnTripleTapEvent);
  t.Add("OnPressedEvent", Events.OnPressedEvent);
  t.Add("OnReleasedEvent", Events.OnReleasedEvent);
}

// The floors keep a tap possible: SetTapThreshold(0) stores 0.05 s and SetMultiTapInterval(0)
// stores 0.1 s.
void UITapHandler::SetTapThreshold(float duration) { _maxTapDuration = std::max(duration, 0.05f); }
void UITapHandler::SetTapMaxDistance(float distance) { _maxTapDistance = std::max(distance, 0.0f); }
void UITapHandler::SetMultiTapInterval(float interval) { _multiTapInterval = std::max(interval, 0.1f); }

void UITapHandler::OnPointerDown(const engine::PointerEvent& e) {
  if (!_isEnabled || _isInCooldown) return;
  _isPressed = true;
  _pressTime = engine::Time::Now();
  _pressPosition = e.position;
  ApplyActiveVisuals();
  Events.OnPressedEvent.Invoke();
}

void UITapHandler::OnPointerUp(const engine::PointerEvent&) {
  // A press ignored during the cooldown was not recorded, so it raises no released event either.
  if (!_isEnabled || !_isPressed) return;
  _isPressed = false;
  ResetVisualState();
  Events.OnReleasedEvent.Invoke();
}

void UITapHandler::OnPointerClick(const engine::PointerEvent& e) {
  if (!_isEnabled || _isInCooldown) return;
  const float duration = engine::Time::Now() - _pressTime;
  const float distance = engine::Vector2::Distance(_pressPosition, e.position);
  if (duration <= _maxTapDuration && distance <= _maxTapDistance) {
    TapStep(e.position);
  } else {
    _tapCount = 0;  // breaks the open sequence; its wait ends without a report
  }
}

// Joins the same count as real clicks but skips the enabled, cooldown, duration and distance
// tests.
void UITapHandler::SimulateTap() { TapStep(engine::Vector2::zero()); }

void UITapHandler::TapStep(engine::Vector2 position) {
  const float now = engine::Time::Now();
  _tapCount = now - _lastTapTime <= _multiTapInterval ? _tapCount + 1 : 1;
  _lastTapTime = now;
  // Each tap restarts the wait, so one sequence gives one report. With an interval of 0.3 s, taps
  // at 1.0 and 1.2 s drop the first wait and report a double tap at about 1.5 s.
  if (_waiting) StopRoutine(_waitRoutine);
  _waiting = true;
  _waitRoutine = StartRoutine(WaitForMoreTaps(position));
}

engine::Routine UITapHandler::WaitForMoreTaps(engine::Vector2 position) {
  co_await engine::WaitSeconds(_multiTapInterval);
  // State is cleared before the events run, so a listener that calls SimulateTap starts a new
  // sequence at 1 and does not stop the routine it is called from.
  _waiting = false;
  _waitRoutine = {};
  const int count = _tapCount;
  _tapCount = 0;
  if (count == 0) co_return;
  PlaySound();
  const float now = engine::Time::Now();
  auto input = std::make_shared<InputData>();
  input->ScreenPosition = position;
  input->WorldPosition = ScreenToWorldPoint(position);
  input->StartTime = _pressTime;
  input->DeltaTime = now - _pressTime;
  auto tap = std::make_shared<TapData>();
  tap->InputData = input;
  tap->TapCount = count;
  tap->TapDuration = now - _pressTime;
  if (count == 1) {
    Events.OnTapEvent.Invoke();
    _onTap.Invoke(tap);
  } else if (count == 2) {
    Events.OnDoubleTapEvent.Invoke();
    _onDoubleTap.Invoke(tap);
  } else {
    // Three taps or more end up here; TapCount holds the real number.
    Events.OnTripleTapEvent.Invoke();
    _onTripleTap.Invoke(tap);
  }
  if (_enableCooldown) _isInCooldown = true;
}

void UITapHandler::OnUpdate() {
  // Counted from the last tap, not from the report: with a 0.3 s interval and a 1 s cooldown,
  // clicks are taken again about 0.7 s after the report.
  if (_isEnabled && _isInCooldown && engine::Time::Now() - _lastTapTime >= _cooldownDuration) _isInCooldown = false;
}

void UITapHandler::OnDestroy() {
  UIGestureHandlerBase::OnDestroy();
  if (_waiting) StopRoutine(_waitRoutine);
  _waiting = false;
}

// ---- UIDoubleTapHandler ----

void UIDoubleTapHandler::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = ClassName();
  t.Add("OnFirstTap", Events.OnFirstTap);
  t.Add("OnDoubleTap", Events.OnDoubleTap);
  t.Add("OnTripleTap", Events.OnTripleTap);
  t.Add("OnMultiTap", Events.OnMultiTap);
}

void UIDoubleTapHandler::OnCreate() {
  UIGestureHandlerBase::OnCreate();
  _originalDoubleTapScale = Transform().localScale();
  _cachedInputData = std::make_shared<InputData>();
  _cachedTapData = std::make_shared<TapData>();
  _cachedTapData->InputData = _cachedInputData;
  // Comparing squares saves a square root per click, but the square must follow the distance, so
  // later changes belong in SetTapMaxDistance.
  _cachedSqrMaxDistance = _maxDistanceBetweenTaps * _maxDistanceBetweenTaps;
}

void UIDoubleTapHandler::SetTapMaxDistance(float distance) {
  _maxDistanceBetweenTaps = std::max(distance, 1.0f);
  _cachedSqrMaxDistance = _maxDistanceBetweenTaps * _maxDistanceBetweenTaps;
}

void UIDoubleTapHandler::SetMultiTapInterval(float interval) { _maxTimeBetweenTaps = std::max(interval, 0.1f); }

float UIDoubleTapHandler::TimeRemainingForNextTap() const {
  if (!_waitingForNextTap) return 0.0f;
  return std::max(_maxTimeBetweenTaps - (engine::Time::Now() - _lastTapTime), 0.0f);
}

void UIDoubleTapHandler::ForceReset() {
  _tapCount = 0;
  _waitingForNextTap = false;
  StopPulse();
}

void UIDoubleTapHandler::OnPointerClick(const engine::PointerEvent& e) {
  if (!_isEnabled || _isInCooldown) return;
  // A click too far away opens a new sequence instead of being lost: with a limit of 50, one 60
  // units off gives 3600 > 2500, the count resets and this click becomes tap 1.
  if (_waitingForNextTap && engine::Vector2(e.position - _lastTapPosition).sqrMagnitude() > _cachedSqrMaxDistance) ForceReset();
  ++_tapCount;
  _lastTapTime = engine::Time::Now();
  _lastTapPosition = e.position;
  // Both records are refilled in place, so a listener that keeps the pointer sees the values of
  // later taps.
  _cachedInputData->FingerID = e.pointerId;
  _cachedInputData->ScreenPosition = e.position;
  _cachedInputData->DeltaTime = engine::Time::DeltaTime();
  _cachedInputData->StartTime = _lastTapTime;
  _cachedTapData->TapCount = _tapCount;
  _cachedTapData->TapDuration = 0.0f;
  const int n = _tapCount;
  if (n == 1) {
    _waitingForNextTap = true;
    Events.OnFirstTap.Invoke();
    _onTap.Invoke(_cachedTapData);
    if (_enablePulseEffect) StartPulse();
  } else if (n == 2) {
    // Listeners run before FinalizeTaps, so CurrentTapCount still reads 2 inside them. With
    // _maxTapCount above 2 the sequence stays open and the window runs on from this tap.
    Events.OnDoubleTap.Invoke();
    _onDoubleTapEvent.Invoke(_cachedTapData);
    Events.OnMultiTap.Invoke(2);
    _onMultiTapEvent.Invoke(_cachedTapData);
    StopPulse();
    if (_maxTapCount <= 2) FinalizeTaps();
  } else if (n == 3) {
    Events.OnTripleTap.Invoke();
    _onTripleTapEvent.Invoke(_cachedTapData);
    Events.OnMultiTap.Invoke(3);
    _onMultiTapEvent.Invoke(_cachedTapData);
    if (_maxTapCount <= 3) FinalizeTaps();
  } else if (n >= _maxTapCount) {
    // With _maxTapCount at 5, tap 4 just adds to the count and tap 5 reports and closes the
    // sequence.
    Events.OnMultiTap.Invoke(n);
    _onMultiTapEvent.Invoke(_cachedTapData);
    FinalizeTaps();
  }
}

void UIDoubleTapHandler::FinalizeTaps() {
  if (_enableCooldown) _isInCooldown = true;
  _tapCount = 0;
  _waitingForNextTap = false;
  StopPulse();
}

void UIDoubleTapHandler::StartPulse() {
  _pulseTween->Kill();
  engine::Transform* t = &Transform();
  // One swing lasts 0.5 / speed, so 0.1 s at speed 5, which also replaces a zero or negative
  // setting. The tween repeats forever and needs StopPulse to end it.
  const float speed = _pulseSpeed > 0.0f ? _pulseSpeed : 5.0f;
  _pulseTween = engine::Tweens::To([t] { return t->localScale(); }, [t](engine::Vector3 v) { t->SetLocalScale(v); },
                                   _originalDoubleTapScale * _pulseScale, 0.5f / speed)
                    .WithEase(engine::Ease::InOutSine)
                    .Repeat(engine::Tween::Forever, engine::LoopMode::Yoyo)
                    .BindTo(*this);
}

void UIDoubleTapHandler::StopPulse() {
  // Without a running pulse the scale is left alone; a pulse cut off mid-swing needs the original
  // scale put back.
  if (!_pulseTween->IsActive()) return;
  _pulseTween->Kill();
  _pulseTween = engine::Tween();
  Transform().SetLocalScale(_originalDoubleTapScale);
}

void UIDoubleTapHandler::OnUpdate() {
  const float now = engine::Time::Now();
  if (_waitingForNextTap && now - _lastTapTime > _maxTimeBetweenTaps) ForceReset();
  if (_isInCooldown && now - _lastTapTime > _cooldownDuration) _isInCooldown = false;
}

void UIDoubleTapHandler::OnDisable() {
  StopPulse();
  // Drops a half-finished sequence, so a click after re-enabling starts at tap 1; the cooldown
  // flag stays as it is.
  if (_waitingForNextTap) {
    _tapCount = 0;
    _waitingForNextTap = false;
  }
}

void UIDoubleTapHandler::OnDestroy() {
  UIGestureHandlerBase::OnDestroy();
  StopPulse();
  RemoveInspectorListeners();
  _onTap.Clear();
  _onDoubleTapEvent.Clear();
  _onTripleTapEvent.Clear();
  _onMultiTapEvent.Clear();
}

}  // namespace CoreModules::InputManagerSystem::UI
