#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRectUtility.h"
#include "input/controls/LeverControllers.h"
#include "input/controls/VirtualLever.h"

namespace CoreModules::InputManagerSystem::UI {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

bool InRect(engine::Vector2 p, const engine::Rect& b) {
  return p.x >= b.x && p.x < b.x + b.width && p.y >= b.y && p.y < b.y + b.height;
}
}  // namespace

float LeverTypes::ExtractAxisMovement(LeverAxis axis, engine::Vector2 d) {
  switch (axis) {
    case LeverAxis::Horizontal:
      return d.x;
    case LeverAxis::Vertical:
      return d.y;
    case LeverAxis::Both: {
      const float length = d.magnitude();
      return std::cos(std::atan2(d.y, d.x)) >= 0.0f && d.x > 0.0f ? length : -length;
    }
  }
  return 0.0f;
}

engine::Vector2 LeverTypes::CalculateHandleOffset(LeverAxis axis, float p, float pullRange, float pushRange) {
  const float a = p * (p >= 0.0f ? pullRange : pushRange);
  switch (axis) {
    case LeverAxis::Horizontal:
      return {a, 0.0f};
    case LeverAxis::Vertical:
      return {0.0f, a};
    case LeverAxis::Both:
      return {std::cos(p * 45.0f * kDegToRad) * std::abs(a), std::sin(p * 45.0f * kDegToRad) * std::abs(a)};
  }
  return engine::Vector2::zero();
}

// ---- VirtualLever ----

void VirtualLever::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = "VirtualLever";
  t.Add("OnPositionChanged", Events.OnPositionChanged);
  t.Add("OnSnapped", Events.OnSnapped);
  t.Add("OnMinLimitReached", Events.OnMinLimitReached);
  t.Add("OnMaxLimitReached", Events.OnMaxLimitReached);
  t.Add("OnDragBegan", Events.OnDragBegan);
  t.Add("OnDragEnded", Events.OnDragEnded);
}

void VirtualLever::OnCreate() {
  engine::Object& o = Owner();
  CachePointerSpace(*this);
  if (!_visualController)
    if (auto* v = o.GetComponent<LeverVisualController>()) _visualController = engine::HandleOf(*v);
  if (!_audioController)
    if (auto* a = o.GetComponent<LeverAudioController>()) _audioController = engine::HandleOf(*a);
  SetPosition(_initialPosition);
}

void VirtualLever::OnValidate() {
  _pullRange = std::clamp(_pullRange, MIN_RANGE, MAX_RANGE);
  _pushRange = std::clamp(_pushRange, 0.0f, MAX_RANGE);
  _returnDamping = std::clamp(_returnDamping, MIN_DAMPING, MAX_DAMPING);
  if (!_snapPositions.empty()) std::sort(_snapPositions.begin(), _snapPositions.end());
}

void VirtualLever::SetPosition(float position) {
  const float old = _currentPosition;
  _currentPosition = std::clamp(position, -1.0f, 1.0f);
  CheckLimits();
  if (_useSnapPositions && !_isDragging) CheckSnapPositions();
  if (std::abs(_currentPosition - old) > 0.001f) Events.OnPositionChanged.Invoke(_currentPosition);
}

void VirtualLever::CheckLimits() {
  if (_currentPosition <= -1.0f) {
    if (!_hasReachedMinLimit) {
      _hasReachedMinLimit = true;
      Events.OnMinLimitReached.Invoke();
    }
  } else {
    _hasReachedMinLimit = false;
  }
  if (_currentPosition >= 1.0f) {
    if (!_hasReachedMaxLimit) {
      _hasReachedMaxLimit = true;
      Events.OnMaxLimitReached.Invoke();
    }
  } else {
    _hasReachedMaxLimit = false;
  }
}

int VirtualLever::GetNearestSnapIndex(float position) const {
  int best = 0;
  for (int i = 1; i < static_cast<int>(_snapPositions.size()); ++i)
    if (std::abs(_snapPositions[i] - position) < std::abs(_snapPositions[best] - position)) best = i;
  return best;
}

float VirtualLever::GetNearestSnapPosition(float position) const {
  if (_snapPositions.empty()) return position;
  return _snapPositions[GetNearestSnapIndex(position)];
}

void VirtualLever::CheckSnapPositions() {
  if (_snapPositions.empty()) return;
  const int i = GetNearestSnapIndex(_currentPosition);
  if (std::abs(_snapPositions[i] - _currentPosition) < _snapThreshold && i != _currentSnapIndex) {
    _currentSnapIndex = i;
    SetPosition(_snapPositions[i]);
    Events.OnSnapped.Invoke(i);
  }
}

void VirtualLever::SnapToIndex(int index) {
  if (index < 0 || index >= static_cast<int>(_snapPositions.size())) return;
  SetPosition(_snapPositions[index]);
  _currentSnapIndex = index;
}

void VirtualLever::DisableGesture() {
  _interactable = false;
  SetPosition(_initialPosition);
}

void VirtualLever::PointerPressed(const engine::PointerEvent& e) {
  _hasReachedMinLimit = _hasReachedMaxLimit = false;
  _isDragging = true;
  _dragStartTime = engine::Time::Now();
  _initialPosition = _currentPosition;
  _currentLeverPosition = _previousLeverPosition = Transform().position();
  _currentVelocity = engine::Vector2::zero();
  _dragStartLocalPosition = PointerLocal(e.position);
  Events.OnDragBegan.Invoke();
}

void VirtualLever::PointerDragged(const engine::PointerEvent& e) {
  _previousLeverPosition = _currentLeverPosition;
  _currentLeverPosition = Transform().position();
  const engine::Vector2 delta = PointerLocal(e.position) - _dragStartLocalPosition;
  const float dt = engine::Time::DeltaTime();
  if (dt > 0.0f) {
    const engine::Vector3 moved = _currentLeverPosition - _previousLeverPosition;
    _currentVelocity = engine::Vector2(moved.x, moved.y) / dt;
  }
  const float movement = ExtractAxisMovement(_axis, delta);
  const float range = movement > 0.0f ? _pullRange : _pushRange;
  if (range <= 0.0f) return;
  SetPosition(std::clamp(movement / range + _initialPosition, -1.0f, 1.0f));
}

void VirtualLever::EndDrag() {
  _isDragging = false;
  if (_returnMode == ReturnMode::Center) {
    _targetPosition = 0.0f;
  } else if (_returnMode == ReturnMode::Nearest && _useSnapPositions) {
    _targetPosition = GetNearestSnapPosition(_currentPosition);
  } else {
    _targetPosition = _currentPosition;
  }
  Events.OnDragEnded.Invoke();
}

void VirtualLever::PointerReleased(const engine::PointerEvent*) { EndDrag(); }

void VirtualLever::OnUpdate() {
  if (_isDragging || _returnMode == ReturnMode::None) return;
  float next = _targetPosition;
  if (std::abs(_currentPosition - _targetPosition) > 0.001f) {
    const float k = std::clamp(engine::Time::DeltaTime() * _returnSpeed * (1.0f - _returnDamping), 0.0f, 1.0f);
    next = _currentPosition + (_targetPosition - _currentPosition) * k;
  }
  SetPosition(next);
}

engine::Vector2 VirtualLever::GetDragDirection() const {
  if (!_isDragging) return engine::Vector2::zero();
  const engine::Vector3 moved = _currentLeverPosition - _previousLeverPosition;
  const float length = moved.magnitude();
  return length > 0.00001f ? engine::Vector2(moved.x / length, moved.y / length) : engine::Vector2::zero();
}

float VirtualLever::GetDragDuration() const { return _isDragging ? engine::Time::Now() - _dragStartTime : 0.0f; }

float VirtualLever::GetDragAngleDegrees() const {
  if (!_isDragging) return 0.0f;
  const engine::Vector2 d = GetDragDirection();
  return std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
}

engine::Vector2 VirtualLever::GetDragScreenCenter() const {
  return _isDragging ? engine::Vector2(_currentLeverPosition.x, _currentLeverPosition.y) : engine::Vector2::zero();
}

engine::Vector2 VirtualLever::GetLastDragScreenCenter() const {
  return _isDragging ? engine::Vector2(_previousLeverPosition.x, _previousLeverPosition.y) : engine::Vector2::zero();
}

bool VirtualLever::IsDragInBounds(const engine::Rect& bounds) const {
  return InRect({_currentLeverPosition.x, _currentLeverPosition.y}, bounds);
}

// ---- VirtualLeverHandler ----

void VirtualLeverHandler::OnCreate() {
  CachePointerSpace(*this);
  _currentPosition = std::clamp(_initialPosition, -1.0f, 1.0f);
}

void VirtualLeverHandler::SetPosition(float position, bool invokeEvents) {
  const float old = _currentPosition;
  _currentPosition = position;
  if (invokeEvents && std::abs(_currentPosition - old) > 0.001f) _onPositionChanged.Invoke(_currentPosition);
}

void VirtualLeverHandler::SnapToIndex(int index) {
  if (index < 0 || index >= static_cast<int>(_snapPositions.size())) return;
  SetPosition(_snapPositions[index], true);
  _currentSnapIndex = index;
  _onSnapped.Invoke(index);
}

void VirtualLeverHandler::ResetToCenter() {
  const float old = _currentPosition;
  _currentPosition = 0.0f;
  if (std::abs(old) > 0.001f) _onPositionChanged.Invoke(0.0f);
}

float VirtualLeverHandler::FindNearestSnapPosition(float position) const {
  if (_snapPositions.empty()) return position;
  float best = _snapPositions[0];
  for (float s : _snapPositions)
    if (std::abs(s - position) < std::abs(best - position)) best = s;
  return best;
}

void VirtualLeverHandler::PointerPressed(const engine::PointerEvent& e) {
  _isDragging = true;
  _dragStartLocalPosition = PointerLocal(e.position);
  _onDragBegan.Invoke();
}

void VirtualLeverHandler::PointerDragged(const engine::PointerEvent& e) {
  const engine::Vector2 delta = PointerLocal(e.position) - _dragStartLocalPosition;
  const float movement = ExtractAxisMovement(_axis, delta);
  const float range = movement < 0.0f ? _pushRange : _pullRange;
  if (range <= 0.0f) return;
  SetPosition(std::clamp(movement / range, -1.0f, 1.0f), true);
  if (_currentPosition <= -0.99f) {
    if (!_minReached) {
      _minReached = true;
      _onMinLimitReached.Invoke();
    }
  } else {
    _minReached = false;
  }
  if (_currentPosition >= 0.99f) {
    if (!_maxReached) {
      _maxReached = true;
      _onMaxLimitReached.Invoke();
    }
  } else {
    _maxReached = false;
  }
}

void VirtualLeverHandler::EndDrag() {
  _isDragging = false;
  if (_returnMode == ReturnMode::Center) {
    _targetPosition = 0.0f;
  } else if (_returnMode == ReturnMode::Nearest && _useSnapPositions) {
    _targetPosition = FindNearestSnapPosition(_currentPosition);
  } else {
    _targetPosition = _currentPosition;
  }
  _onDragEnded.Invoke();
}

void VirtualLeverHandler::PointerReleased(const engine::PointerEvent*) { EndDrag(); }

void VirtualLeverHandler::OnUpdate() {
  if (_isDragging) return;
  if (_returnMode != ReturnMode::None && std::abs(_currentPosition - _targetPosition) > 0.001f) {
    const float k = std::clamp(engine::Time::DeltaTime() * _returnSpeed, 0.0f, 1.0f);
    SetPosition(_currentPosition + (_targetPosition - _currentPosition) * k, true);
  }
  if (!_useSnapPositions) return;
  for (int i = 0; i < static_cast<int>(_snapPositions.size()); ++i) {
    if (std::abs(_snapPositions[i] - _currentPosition) >= _snapThreshold) continue;
    if (i != _currentSnapIndex) {
      _currentSnapIndex = i;
      SetPosition(_snapPositions[i], true);
      _onSnapped.Invoke(i);
    }
    break;
  }
}

// ---- LeverAudioController ----

void LeverAudioController::SetAudioClips(std::shared_ptr<engine::AudioClip> move, std::shared_ptr<engine::AudioClip> snap,
                                         std::shared_ptr<engine::AudioClip> limit) {
  _moveSound = std::move(move);
  _snapSound = std::move(snap);
  _limitSound = std::move(limit);
}

void LeverAudioController::SetVolumes(float move, float snap, float limit) {
  _moveVolume = Clamp01(move);
  _snapVolume = Clamp01(snap);
  _limitVolume = Clamp01(limit);
}

void LeverAudioController::OnCreate() {
  if (auto* lever = GetComponent<VirtualLever>()) _lever = engine::HandleOf(*lever);
  if (!_lever) {
    InputManagerSystemLog::Error("LeverAudioController: Không tìm thấy VirtualLever component!");
    SetEnabled(false);
    return;
  }
  if (auto* s = GetComponent<engine::AudioSource>()) {
    _audioSource = engine::HandleOf(*s);
  } else if (_moveSound || _snapSound || _limitSound) {
    _audioSource = FindOrAddAudioSource(*this, true);
  }
}

void LeverAudioController::OnEnable() {
  VirtualLever* lever = _lever.Get();
  if (!lever) return;
  _subscriptions->clear();
  _subscriptions->push_back(lever->Events.OnPositionChanged.Listen([this](float p) { OnLeverMoved(p); }));
  _subscriptions->push_back(lever->Events.OnSnapped.Listen([this](int i) { OnLeverSnapped(i); }));
  _subscriptions->push_back(lever->Events.OnMinLimitReached.Listen([this] { OnMinLimitReached(); }));
  _subscriptions->push_back(lever->Events.OnMaxLimitReached.Listen([this] { OnMaxLimitReached(); }));
}

void LeverAudioController::OnDisable() { _subscriptions->clear(); }

void LeverAudioController::OnLeverMoved(float) {
  VirtualLever* lever = _lever.Get();
  if (!lever || !lever->IsDragging() || !_audioSource || !_moveSound) return;
  const float now = engine::Time::Now();
  if (now - _lastMoveTime < _moveThrottle) return;
  PlayOneShot(_audioSource, _moveSound, _moveVolume);
  _lastMoveTime = now;
}

void LeverAudioController::OnLeverSnapped(int) { PlayOneShot(_audioSource, _snapSound, _snapVolume); }
void LeverAudioController::OnMinLimitReached() { PlayOneShot(_audioSource, _limitSound, _limitVolume); }
void LeverAudioController::OnMaxLimitReached() { PlayOneShot(_audioSource, _limitSound, _limitVolume); }

// ---- LeverVisualController ----

void LeverVisualController::OnCreate() {
  if (auto* lever = GetComponent<VirtualLever>()) _lever = engine::HandleOf(*lever);
  if (_lever) return;
  InputManagerSystemLog::Error("LeverVisualController: Không tìm thấy VirtualLever component!");
  SetEnabled(false);
}

void LeverVisualController::OnEnable() {
  VirtualLever* lever = _lever.Get();
  if (!lever) return;
  _subscriptions->clear();
  _subscriptions->push_back(lever->Events.OnPositionChanged.Listen([this](float p) { OnLeverPositionChanged(p); }));
  _subscriptions->push_back(lever->Events.OnDragBegan.Listen([this] { OnLeverDragBegan(); }));
  _subscriptions->push_back(lever->Events.OnDragEnded.Listen([this] { OnLeverDragEnded(); }));
  UpdateVisualState();
}

void LeverVisualController::OnDisable() { _subscriptions->clear(); }

void LeverVisualController::OnLeverPositionChanged(float) { _isDirty = true; }

void LeverVisualController::OnLateUpdate() {
  if (!_isDirty) return;
  _isDirty = false;
  UpdateHandlePosition();
}

void LeverVisualController::UpdateHandlePosition() {
  VirtualLever* lever = _lever.Get();
  engine::UiRect* handle = _leverHandle.Get();
  if (!lever || !handle) return;
  handle->SetAnchoredPosition(
      LeverTypes::CalculateHandleOffset(lever->Axis(), lever->CurrentPosition(), lever->PullRange(), lever->PushRange()));
}

void LeverVisualController::UpdateVisualState() {
  VirtualLever* lever = _lever.Get();
  if (!lever) return;
  const engine::Color c = !lever->Interactable() ? _disabledColor : lever->IsDragging() ? _activeColor : _inactiveColor;
  if (auto* i = _handleImage.Get()) i->color = c;
  if (auto* i = _trackImage.Get()) i->color = c;
}

void LeverVisualController::SetColors(const engine::Color& active, const engine::Color& inactive,
                                      const engine::Color& disabled) {
  _activeColor = active;
  _inactiveColor = inactive;
  _disabledColor = disabled;
  UpdateVisualState();
}

void LeverVisualController::ForceUpdateVisual() {
  UpdateHandlePosition();
  UpdateVisualState();
}

}  // namespace CoreModules::InputManagerSystem::UI
