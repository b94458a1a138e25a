#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "input/controls/UIHoldHandler.h"
#include "input/controls/UILongTapHandler.h"

namespace CoreModules::InputManagerSystem::UI {

// ---- UILongTapHandler ----

void UILongTapHandler::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = "UILongTapHandler";
  t.Add("OnLongTapCompleted", Events.OnLongTapCompleted);
  t.Add("OnLongTapProgress", Events.OnLongTapProgress);
  t.Add("OnLongTapCancelled", Events.OnLongTapCancelled);
}

void UILongTapHandler::SetLongTapDuration(float duration) { _longTapDuration = std::max(duration, 0.1f); }
void UILongTapHandler::SetMaxMovementDistance(float distance) { _maxMovementDistance = std::max(distance, 0.0f); }

void UILongTapHandler::OnCreate() {
  engine::Object& o = Owner();
  if (auto* r = o.GetComponent<engine::UiRect>()) _rect = engine::HandleOf(*r);
  if (auto* g = o.GetComponent<engine::Graphic>()) _graphic = engine::HandleOf(*g);
  if (auto* c = o.GetComponent<engine::CanvasGroup>()) _canvasGroup = engine::HandleOf(*c);
  if (_enableSound) _audioSource = FindOrAddAudioSource(*this);
  if (_showProgress) {
    for (auto* image : {_progressFillImage.Get(), _progressRing.Get()}) {
      if (!image) continue;
      image->fillAmount = 0.0f;
      image->SetEnabled(false);
    }
  }
  _originalScale = Transform().localScale();
  if (_graphic) _originalColor = _graphic->color;
  if (_progressFillImage) _originalFillAmount = _progressFillImage->fillAmount;
}

void UILongTapHandler::ShowImages(bool show) {
  for (auto* image : {_progressFillImage.Get(), _progressRing.Get()}) {
    if (!image) continue;
    image->fillAmount = 0.0f;
    image->SetEnabled(show);
  }
}

void UILongTapHandler::OnPointerDown(const engine::PointerEvent& e) {
  if (!_isEnabled) return;
  _hasTriggered = false;
  _isHolding = true;
  _holdStartPosition = _currentPointerPosition = e.position;
  _holdStartTime = engine::Time::Now();
  _currentProgress = 0.0f;
  if (_showProgress) ShowImages(true);
}

void UILongTapHandler::OnUpdate() {
  if (!_isHolding || _hasTriggered) return;
  const float guardedDuration = _longTapDuration > 0.0f ? _longTapDuration : 0.1f;
  _currentProgress = Clamp01((engine::Time::Now() - _holdStartTime) / guardedDuration);
  _currentPointerPosition = ReadPressedPointer(_currentPointerPosition);
  if (engine::Vector2::Distance(_holdStartPosition, _currentPointerPosition) > _maxMovementDistance) {
    Cancel();
    return;
  }
  UpdateDisplay(_currentProgress);
  Events.OnLongTapProgress.Invoke(_currentProgress);
  if (_currentProgress >= 1.0f) Trigger();
}

void UILongTapHandler::UpdateDisplay(float p) {
  const engine::Color c = LerpColor(_progressColorStart, _progressColorEnd, p);
  switch (_progressType) {
    case ProgressType::Fill:
      if (auto* i = _progressFillImage.Get()) i->fillAmount = p, i->color = c;
      break;
    case ProgressType::Ring:
      if (auto* i = _progressRing.Get()) i->fillAmount = p, i->color = c;
      break;
    case ProgressType::Scale:
      Transform().SetLocalScale(_originalScale * (1.0f + p * (_completeScale - 1.0f)));
      break;
    case ProgressType::Color:
      if (auto* g = _graphic.Get()) g->color = c;
      break;
  }
}

void UILongTapHandler::Trigger() {
  _hasTriggered = true;
  if (_vibrateOnComplete) DeviceVibration::Vibrate();
  if (_enableSound) PlayOneShot(_audioSource, _completeSound, _soundVolume);
  if (_scaleOnHold) Transform().SetLocalScale(_originalScale * _completeScale);
  for (auto* image : {_progressFillImage.Get(), _progressRing.Get()})
    if (image) image->color = _progressColorEnd;
  Events.OnLongTapCompleted.Invoke();
  if (_onLongTap.Empty()) return;
  const float now = engine::Time::Now();
  auto input = std::make_shared<InputData>();
  input->ScreenPosition = _currentPointerPosition;
  input->WorldPosition = Transform().position();
  input->StartTime = _holdStartTime;
  input->DeltaTime = now - _holdStartTime;
  auto data = std::make_shared<LongTapData>();
  data->InputData = input;
  data->HoldDuration = now - _holdStartTime;
  data->StartPosition = _holdStartPosition;
  data->MaxMovementDistance = engine::Vector2::Distance(_holdStartPosition, _currentPointerPosition);
  data->HasMoved = data->MaxMovementDistance > 1.0f;
  _onLongTap.Invoke(data);
}

void UILongTapHandler::ResetDisplay() {
  ShowImages(false);
  Transform().SetLocalScale(_originalScale);
  if (_progressType == ProgressType::Color && _graphic) _graphic->color = _originalColor;
}

void UILongTapHandler::EndPress() {
  _isHolding = false;
  _hasTriggered = false;
  _currentProgress = 0.0f;
  ResetDisplay();
}

void UILongTapHandler::Cancel() {
  if (!_isHolding || _hasTriggered) return;
  EndPress();
  Events.OnLongTapCancelled.Invoke();
}

void UILongTapHandler::DisableGesture() {
  _isEnabled = false;
  Cancel();
}

void UILongTapHandler::OnPointerUp(const engine::PointerEvent&) {
  if (!_isEnabled) return;
  if (_hasTriggered) {
    EndPress();  // quietly: the long tap was reported
  } else if (_isHolding) {
    Cancel();
  }
}

void UILongTapHandler::OnPointerExit(const engine::PointerEvent&) {
  if (_isEnabled && _cancelOnExit && _isHolding && !_hasTriggered) Cancel();
}

void UILongTapHandler::OnDestroy() {
  RemoveInspectorListeners();
  _onLongTap.Clear();
  Cancel();
}

// ---- UIHoldHandler ----

void UIHoldHandler::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = ClassName();
  t.Add("OnHoldStartedEvent", Events.OnHoldStartedEvent);
  t.Add("OnHoldProgressEvent", Events.OnHoldProgressEvent);
  t.Add("OnHoldCompletedEvent", Events.OnHoldCompletedEvent);
  t.Add("OnHoldCanceledEvent", Events.OnHoldCanceledEvent);
}

void UIHoldHandler::SetHoldThreshold(float duration) { _holdDuration = std::max(duration, 0.1f); }
void UIHoldHandler::SetMaxMoveDistance(float distance) { _maxMoveDistance = std::max(distance, 0.0f); }

void UIHoldHandler::OnCreate() {
  UIGestureHandlerBase::OnCreate();
  if (auto* i = _progressFillImage.Get()) {
    i->type = engine::ImageType::Filled;
    i->fillAmount = 0.0f;
    i->Owner().SetActive(false);
  }
  if (auto* i = _progressRingImage.Get()) {
    i->type = engine::ImageType::Filled;
    i->fillMethod = engine::FillMethod::Radial360;
    i->fillOrigin = 2;  // top
    i->fillClockwise = true;
    i->fillAmount = 0.0f;
    i->Owner().SetActive(false);
  }
}

void UIHoldHandler::SetImagesActive(bool active) {
  for (auto* image : {_progressFillImage.Get(), _progressRingImage.Get()}) {
    if (!image) continue;
    if (active) image->fillAmount = 0.0f;
    image->Owner().SetActive(active);
  }
}

void UIHoldHandler::Raise(PayloadEvent<HoldData>& event) {
  if (event.Empty()) return;
  const float now = engine::Time::Now();
  auto input = std::make_shared<InputData>();
  input->ScreenPosition = _currentPointerPosition;
  input->WorldPosition = ScreenToWorldPoint(_currentPointerPosition);
  input->StartTime = _holdStartTime;
  input->DeltaTime = now - _holdStartTime;
  auto data = std::make_shared<HoldData>();
  data->InputData = input;
  data->StartPosition = _holdStartPos;
  data->CurrentPosition = _currentPointerPosition;
  data->HoldDuration = now - _holdStartTime;
  data->IsCompleted = _holdCompleted;
  data->Progress = _holdProgress;
  data->MovementDistance = engine::Vector2::Distance(_holdStartPos, _currentPointerPosition);
  event.Invoke(data);
}

void UIHoldHandler::OnPointerDown(const engine::PointerEvent& e) {
  if (!_isEnabled || _holdCompleted) return;
  _isHolding = true;
  _holdCompleted = false;
  _holdStartPos = _currentPointerPosition = e.position;
  _holdStartTime = engine::Time::Now();
  _holdProgress = 0.0f;
  ApplyActiveVisuals();
  SetImagesActive(true);
  Events.OnHoldStartedEvent.Invoke();
  Raise(_onHoldBegan);
}

void UIHoldHandler::OnUpdate() {
  if (!_isHolding || _holdCompleted) return;
  _currentPointerPosition = ReadPressedPointer(_currentPointerPosition);
  if (engine::Vector2::Distance(_holdStartPos, _currentPointerPosition) > _maxMoveDistance) {
    Cancel();
    return;
  }
  const float guardedDuration = _holdDuration > 0.0f ? _holdDuration : 0.1f;
  _holdProgress = Clamp01((engine::Time::Now() - _holdStartTime) / guardedDuration);
  const engine::Color c = LerpColor(_progressStartColor, _progressEndColor, _holdProgress);
  for (auto* image : {_progressFillImage.Get(), _progressRingImage.Get()}) {
    if (!image) continue;
    image->fillAmount = _holdProgress;
    image->color = c;
  }
  Events.OnHoldProgressEvent.Invoke(_holdProgress);
  Raise(_onHolding);
  if (_holdProgress >= 1.0f) Complete();
}

void UIHoldHandler::Complete() {
  _isHolding = false;
  _holdCompleted = true;
  DeviceVibration::Vibrate();
  PlaySound();
  Events.OnHoldCompletedEvent.Invoke();
  Raise(_onHoldEnded);
  ResetVisualState();
  SetImagesActive(false);
}

void UIHoldHandler::Cancel() {
  if (!_isHolding) return;
  _isHolding = false;
  Events.OnHoldCanceledEvent.Invoke();
  Raise(_onHoldCanceled);
  ResetVisualState();
  SetImagesActive(false);
}

void UIHoldHandler::ForceReset() {
  _isHolding = false;
  _holdCompleted = false;
  _holdProgress = 0.0f;
  ResetVisualState();
  SetImagesActive(false);
}

void UIHoldHandler::OnPointerUp(const engine::PointerEvent&) {
  if (!_isEnabled) return;
  if (_holdCompleted) {
    ForceReset();
  } else if (_isHolding) {
    Cancel();
  }
}

void UIHoldHandler::OnPointerExit(const engine::PointerEvent&) {
  if (_isEnabled && _cancelOnExit && _isHolding && !_holdCompleted) Cancel();
}

}  // namespace CoreModules::InputManagerSystem::UI
